// Credit reports as the award's online service or a logger writes them, or worse: the records
// cut by ADIF's own rule, wherever the lines end, and the credits they grant.
#include <cstdint>
#include <string>

#include "adif/adif_reader.h"
#include "award/granted_credits_import.h"
#include "core/errors.h"
#include "fuzz_folder.h"

namespace {

using namespace quillmark;

const EntityTable& Entities() {
    static const EntityTable table({
        {"United States", "K", ",K,W,N,AA,", "291"},
        {"Japan", "JA", ",JA,7J,", "339"},
        {"Bouvet", "3Y/B", ",3Y,", "24"},
    });
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto source = fuzz::WriteFile("credits.adi", text);
    GrantedImport import;
    try {
        import = ImportGrantedCredits(source, Entities());
    } catch (const FileError&) {
        return 0;  // a UTF-16 report is refused at its start
    }
    // Every record is counted once, each overlong one named with a line the file has.
    QUILLMARK_FUZZ_CHECK(import.recordsWithCredits <= import.records);
    QUILLMARK_FUZZ_CHECK(import.overlong.size() + import.recordsWithCredits <= import.records);
    size_t lastRecord = 0;
    for (const OverlongRecord& overlong : import.overlong) {
        QUILLMARK_FUZZ_CHECK(overlong.record > lastRecord && overlong.record <= import.records);
        QUILLMARK_FUZZ_CHECK(overlong.line >= 1 && overlong.line <= size + 1);
        lastRecord = overlong.record;
    }
    // A record longer than the limit needs more bytes than the limit.
    QUILLMARK_FUZZ_CHECK(import.overlong.empty() || size > kMaxRecordBytes);
    // Granted slots name a known entity and a column of the grid.
    for (const GrantedSlot& slot : import.credits.Slots()) {
        QUILLMARK_FUZZ_CHECK(slot.column < kAwardColumnCount);
        QUILLMARK_FUZZ_CHECK(slot.entity == "United States" || slot.entity == "Japan" ||
                             slot.entity == "Bouvet");
    }
    QUILLMARK_FUZZ_CHECK(import.credits.Count() == import.credits.Slots().size());
    QUILLMARK_FUZZ_CHECK(!GrantedImportReport(import).empty());
    return 0;
}
