#include "adif/adif_import.h"

#include <memory>
#include <optional>
#include <system_error>

#include "adif/adif_reader.h"
#include "adif/sorted_batch.h"
#include "core/atomic_file.h"
#include "core/errors.h"

namespace quillmark {

std::string ImportBaseName(std::string_view sourcePath) {
    size_t nameStart = sourcePath.rfind('/');
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    size_t point = sourcePath.rfind('.');
    if (point == std::string_view::npos || point < nameStart) {
        return std::string(sourcePath);
    }
    return std::string(sourcePath.substr(0, point));
}

std::string ImportReport(size_t added, size_t rejected, std::string_view baseName) {
    std::string report = std::to_string(added) + " records were added to the list.";
    if (rejected > 0) {
        report += "\n" + std::to_string(rejected) + " records with errors were saved in " +
                  std::string(baseName) + "_bad.txt file";
    }
    return report;
}

namespace {

template <typename F, typename... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// The bad-records file: rejections go to a temporary file that replaces the empty one when
// the run ends or stops, so the file never holds half a record.
class BadRecordsFile {
  public:
    explicit BadRecordsFile(std::filesystem::path path) : path_(std::move(path)) {
        AtomicTextWriter(path_).Commit();
    }

    void Add(std::string_view label, std::string_view logged) {
        if (!writer_) {
            writer_ = std::make_unique<AtomicTextWriter>(path_);
        }
        writer_->WriteLine(label);
        writer_->WriteLine(logged);
    }

    void Close() {
        if (writer_) {
            auto writer = std::move(writer_);
            writer->Commit();
        }
    }

  private:
    std::filesystem::path path_;
    std::unique_ptr<AtomicTextWriter> writer_;
};

}  // namespace

ImportResult RunAdifImport(const std::filesystem::path& programFolder, std::string_view sourcePath,
                           QsoGroups& groups, const EntityTable& entities,
                           const ImportCallbacks& callbacks) {
    ImportResult result;
    if (sourcePath.empty()) {
        result.outcome = ImportOutcome::NoSource;
        result.message = "No source file set!";
        return result;
    }
    const std::string baseName = ImportBaseName(sourcePath);
    const std::filesystem::path source{std::string(sourcePath)};
    result.badRecordsFile = baseName + "_bad.txt";
    Call(callbacks.status, std::string_view{});

    std::optional<BadRecordsFile> badRecords;
    // The group ends as if each line went in through InsertSingleSorted, only faster.
    SortedInsertBatch single(groups.single);
    bool reading = false;
    try {
        badRecords.emplace(result.badRecordsFile);

        std::error_code error;
        if (std::filesystem::status(source, error).type() ==
            std::filesystem::file_type::not_found) {
            result.outcome = ImportOutcome::SourceMissing;
            result.message = "\"" + std::string(sourcePath) + "\" file not found.";
            return result;
        }

        if (callbacks.started) {
            callbacks.started(CountFileLines(source));
        }
        reading = true;
        AdifReader reader(source);
        reader.SkipHeader();
        while (!reader.AtEnd()) {
            Call(callbacks.status, kImportStatusText);
            Call(callbacks.processEvents);
            Call(callbacks.progress, reader.LinesRead());
            if (auto record = reader.NextRecord()) {
                AdifRecordResult read = ReadAdifRecord(*record, entities);
                if (read.accepted) {
                    single.Add(std::move(read.line));
                    ++result.added;
                    Call(callbacks.singleCountChanged, single.GroupSize());
                } else {
                    badRecords->Add(read.label, read.loggedText);
                    ++result.rejected;
                }
            }
        }
        reading = false;
        single.Flush();
        badRecords->Close();
        Call(callbacks.status, std::string_view{});
        Call(callbacks.finished);
    } catch (const std::runtime_error& failure) {
        // FileError and ConversionError alike: keep the QSOs and rejections found so far, and
        // let go of the source and the progress display.
        single.Flush();
        if (badRecords) {
            try {
                badRecords->Close();
            } catch (const FileError&) {
            }
        }
        if (reading) {
            Call(callbacks.status, std::string_view{});
            Call(callbacks.finished);
        }
        result.outcome = ImportOutcome::Stopped;
        result.message = failure.what();
        return result;
    }
    try {
        RewriteGroupFile(programFolder, groups, GroupKind::Single);
    } catch (const FileError& failure) {
        // The QSOs read stay in memory, but the stored list lacks them: say so with the error.
        result.outcome = ImportOutcome::Stopped;
        result.message = std::string(failure.what()) + "\n" + std::string(kGroupFileNotWrittenText);
        return result;
    }
    result.message = ImportReport(result.added, result.rejected, baseName);
    return result;
}

}  // namespace quillmark
