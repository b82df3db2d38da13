// ADIF files as other programs write them, or worse: the whole import run over fuzzed bytes,
// with the record rules checked on every record the reader cuts.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "adif/adif_import.h"
#include "adif/adif_reader.h"
#include "adif/adif_record.h"
#include "core/errors.h"
#include "core/qso_groups.h"
#include "fuzz_folder.h"
#include "storage/group_files.h"
#include "storage/text_file.h"

namespace {

using namespace quillmark;

const EntityTable& Entities() {
    static const EntityTable table({
        {"United States", "K", ",K,W,N,AA,", "291"},
        {"Fed. Rep. of Germany", "DL", ",DL,DA,DB,", "230"},
        {"Japan", "JA", ",JA,7J,", "339"},
        {"England", "G", ",G,M,2E,", "223"},
    });
    return table;
}

// Every record the reader gives, through the rules alone: an accepted line can be stored. A
// log the reader refuses at its start (UTF-16 text) is left to the import run, which must stop.
void CheckRecords(const std::filesystem::path& source) {
    std::unique_ptr<AdifReader> opened;
    try {
        opened = std::make_unique<AdifReader>(source);
    } catch (const FileError&) {
        return;
    }
    AdifReader& reader = *opened;
    reader.SkipHeader();
    size_t lastLinesRead = reader.LinesRead();
    while (!reader.AtEnd()) {
        auto record = reader.NextRecord();
        QUILLMARK_FUZZ_CHECK(reader.LinesRead() >= lastLinesRead);
        lastLinesRead = reader.LinesRead();
        if (!record) {
            continue;
        }
        try {
            AdifRecordResult result = ReadAdifRecord(*record, Entities());
            if (result.accepted) {
                QUILLMARK_FUZZ_CHECK(OrderKeys::Of(result.line).has_value());
                QUILLMARK_FUZZ_CHECK(result.line.find('\n') == std::string::npos);
            } else {
                QUILLMARK_FUZZ_CHECK(!result.label.empty());
            }
        } catch (const ConversionError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto source = fuzz::WriteFile("log.adi", text);
    CheckRecords(source);

    // The run stores what it added: the group file loads back to the same lines.
    std::filesystem::remove(fuzz::Folder() / kSingleGroupFile);
    std::filesystem::remove(fuzz::Folder() / kMultipleGroupFile);
    QsoGroups groups;
    LoadGroupFiles(fuzz::Folder(), groups);
    ImportResult result = RunAdifImport(fuzz::Folder(), source.string(), groups, Entities());
    if (result.outcome == ImportOutcome::Completed) {
        QUILLMARK_FUZZ_CHECK(groups.single.size() == result.added);
        QsoGroups again;
        LoadGroupFiles(fuzz::Folder(), again);
        QUILLMARK_FUZZ_CHECK(again.single.Lines() == groups.single.Lines());
        // A run without a bad record writes no bad-records file; each rejection is two lines
        // ended by CR LF (a lone CR a log left inside a record stays part of its line).
        const bool written = std::filesystem::exists(result.badRecordsFile);
        QUILLMARK_FUZZ_CHECK(written == (result.rejected > 0));
        if (written) {
            const std::string bad = ReadWholeFile(result.badRecordsFile);
            QUILLMARK_FUZZ_CHECK(static_cast<size_t>(std::count(bad.begin(), bad.end(), '\n')) ==
                                 2 * result.rejected);
        }
    } else {
        QUILLMARK_FUZZ_CHECK(result.outcome == ImportOutcome::Stopped);
        QUILLMARK_FUZZ_CHECK(!result.message.empty());
    }
    return 0;
}
