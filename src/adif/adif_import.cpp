#include "adif/adif_import.h"
#include "storage/group_files.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "adif/adif_reader.h"
#include "adif/own_sheets_file.h"
#include "adif/qso_key_set.h"
#include "adif/record_selection.h"
#include "adif/sorted_batch.h"
#include "core/errors.h"
#include "storage/atomic_file.h"
#include "storage/program_folders.h"
#include "storage/text_file.h"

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

std::string ImportReport(const ImportResult& result) {
    std::string report = std::to_string(result.added) + " records were added to the list.";
    if (result.addedMultiple > 0) {
        report += "\n" + std::to_string(result.addedMultiple) +
                  " of them went to the multiple-QSO list, as the file marks them.";
    }
    if (result.rejected > 0) {
        report += "\n" + std::to_string(result.rejected) + " records with errors were saved in " +
                  result.badRecordsFile.string() + " file";
    }
    const auto leftOut = [&report](size_t count, std::string_view words) {
        if (count > 0) {
            report += "\n" + std::to_string(count) + std::string(words);
        }
    };
    leftOut(result.duplicates, " records were already in the lists.");
    leftOut(result.noCardReceived, " records without a received card were left out.");
    leftOut(result.lotwConfirmed, " records confirmed through LoTW, not by card, were left out.");
    leftOut(result.creditGranted, " records with a granted DXCC credit were left out.");
    leftOut(result.claimOnline,
            " records confirmed through LoTW were left out: claim them online.");
    return report;
}

namespace {

template <typename F, typename... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// The bad-records file: rejections go to a temporary file that replaces the old one when the
// run ends or stops, so the file never holds half a record. A run without a bad record writes
// no file, and one beside a log in a folder it may not write goes to the program folder.
class BadRecordsFile {
  public:
    BadRecordsFile(std::filesystem::path path, std::filesystem::path source,
                   const std::filesystem::path& programFolder)
        : path_(std::move(path)),
          source_(std::move(source)),
          fallback_(programFolder / path_.filename()) {
        // What an import killed mid-run left beside the log goes; the import holds the lock.
        RemoveLeftoverTemporaryFilesOf(path_);
        // A file the user marked read-only stops the run before anything is read, as it
        // always has.
        if (IsMarkedReadOnly(path_)) {
            throw FileError(FileErrorText(path_.string(), EACCES));
        }
    }

    void Add(std::string_view label, std::string_view logged) {
        if (!writer_) {
            Open();
        }
        writer_->WriteLine(label);
        writer_->WriteLine(logged);
    }

    /// Puts the rejections found so far in place.
    void Close() {
        if (writer_) {
            auto writer = std::move(writer_);
            writer->Commit();
        }
    }

    /// Closes a completed run; without a rejection the last run's file goes, so it cannot be
    /// taken for this run's.
    void Finish() {
        if (writer_) {
            Close();
        } else {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }

    const std::filesystem::path& path() const { return path_; }

  private:
    void Open() {
        const std::filesystem::path logFolder = path_.has_parent_path() ? path_.parent_path() : ".";
        if (!IsWritableFolder(logFolder) && fallback_ != path_) {
            path_ = fallback_;
        }
        writer_ = std::make_unique<AtomicTextWriter>(path_);
        writer_->NoWiderThan(source_);
    }

    std::filesystem::path path_;
    std::filesystem::path source_;
    std::filesystem::path fallback_;
    std::unique_ptr<AtomicTextWriter> writer_;
};

void CountRejection(ImportResult& result, std::string_view label) {
    ++result.rejected;
    for (RejectionCount& counted : result.rejections) {
        if (counted.label == label) {
            ++counted.count;
            return;
        }
    }
    result.rejections.push_back({label, 1});
}

// Counts a record the cards-received or not-granted option leaves out; false when none does.
bool LeftOutBySelection(const AdifRecord& record, const RecordFields& fields, bool lotwReport,
                        const ImportOptions& options, ImportResult& result) {
    // An overlong record is only its first part: the rules set it aside as it is.
    if (record.overlong) {
        return false;
    }
    switch (SelectRecord(fields, lotwReport, options)) {
        case LeftOutReason::NoCardReceived:
            ++result.noCardReceived;
            return true;
        case LeftOutReason::LotwConfirmed:
            ++result.lotwConfirmed;
            return true;
        case LeftOutReason::CreditGranted:
            ++result.creditGranted;
            return true;
        case LeftOutReason::ClaimOnline:
            ++result.claimOnline;
            return true;
        case LeftOutReason::None:
            return false;
    }
    return false;
}

}  // namespace

ImportResult RunAdifImport(const std::filesystem::path& programFolder, std::string_view sourcePath,
                           QsoGroups& groups, const EntityTable& entities,
                           const ImportCallbacks& callbacks, const ImportOptions& options) {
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
    std::optional<QsoKeySet> knownQsos;
    if (options.skipDuplicates) {
        knownQsos.emplace(groups);
    }
    const MissingCode missingCode =
        options.entityFromCall ? MissingCode::FromCall : MissingCode::Reject;
    bool reading = false;
    try {
        badRecords.emplace(result.badRecordsFile, source, programFolder);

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
        const bool lotwReport = IsLotwReportHeader(reader.Header());
        // Sheets Quillmark wrote say which QSOs came from the multiple-QSO list.
        const bool ownSheets = IsOwnSheetsHeader(reader.Header());
        while (!reader.AtEnd()) {
            Call(callbacks.status, kImportStatusText);
            Call(callbacks.processEvents);
            Call(callbacks.progress, reader.LinesRead());
            auto record = reader.NextRecord();
            if (!record) {
                continue;
            }
            std::optional<RecordFields> fields;
            if (options.qslReceived || options.notGranted || options.notLotwConfirmed) {
                fields = ReadRecordFields(record->text);
                if (LeftOutBySelection(*record, *fields, lotwReport, options, result)) {
                    continue;
                }
            }
            AdifRecordResult read =
                ReadAdifRecord(*record, entities, missingCode, fields ? &*fields : nullptr);
            if (!read.accepted) {
                badRecords->Add(read.label, read.loggedText);
                CountRejection(result, read.label);
            } else if (knownQsos && !knownQsos->Insert(read.line)) {
                ++result.duplicates;
            } else if (ownSheets && IsMultipleListRecord(record->text)) {
                groups.multiple.Append(std::move(read.line));
                ++result.added;
                ++result.addedMultiple;
            } else {
                single.Add(std::move(read.line));
                ++result.added;
                Call(callbacks.singleCountChanged, single.GroupSize());
            }
        }
        reading = false;
        single.Flush();
        badRecords->Finish();
        result.badRecordsFile = badRecords->path();
        Call(callbacks.status, std::string_view{});
        Call(callbacks.finished);
    } catch (const std::runtime_error& failure) {
        // FileError and ConversionError alike: keep the QSOs and rejections found so far, and
        // let go of the source and the progress display.
        single.Flush();
        if (badRecords) {
            try {
                badRecords->Close();
                result.badRecordsFile = badRecords->path();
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
        if (result.addedMultiple > 0) {
            RewriteGroupFile(programFolder, groups, GroupKind::Multiple);
        }
    } catch (const FileError& failure) {
        // The QSOs read stay in memory, but the stored list lacks them: say so with the error.
        result.outcome = ImportOutcome::Stopped;
        result.message = std::string(failure.what()) + "\n" + std::string(kGroupFileNotWrittenText);
        return result;
    }
    result.message = ImportReport(result);
    return result;
}

}  // namespace quillmark
