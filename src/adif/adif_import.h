#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "adif/adif_record.h"
#include "core/qso_groups.h"

namespace quillmark {

/// The status text shown while the import reads records.
inline constexpr std::string_view kImportStatusText = "  Processing...";

/// Added, after the system's error text, when the single-QSO file cannot be rewritten at the
/// end of an import.
inline constexpr std::string_view kGroupFileNotWrittenText =
    "Nothing was imported: the QSO list could not be written.";

/// What a window or a terminal shows of a running import. Every member may be left empty.
struct ImportCallbacks {
    /// Before the first record, with the number of lines of the source: the progress range.
    /// When this is empty the lines are not counted at all.
    std::function<void(size_t lineCount)> started;
    /// Once per record: the reader's count of lines read so far.
    std::function<void(size_t linesRead)> progress;
    /// The main window's status text; "" clears it.
    std::function<void(std::string_view text)> status;
    /// Once per record: the moment to let the window handle its pending events.
    std::function<void()> processEvents;
    /// After every added QSO: the new number of lines in the single-QSO group.
    std::function<void(size_t singleCount)> singleCountChanged;
    /// When reading has ended or stopped: the progress is no longer shown.
    std::function<void()> finished;
};

enum class ImportOutcome {
    Completed,      // the source was read to its end and the group file rewritten
    NoSource,       // no source path was given
    SourceMissing,  // the source file does not exist
    Stopped,        // a file or conversion error stopped the run; message says which
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Completed;
    /// The report (Completed) or the error text to show (every other outcome).
    std::string message;
    size_t added = 0;
    size_t rejected = 0;
    std::filesystem::path badRecordsFile;
};

/// The source path without its extension: cut at the last "." of the file name, never at a
/// "." of a folder name; the whole path when the file name has no ".".
std::string ImportBaseName(std::string_view sourcePath);

/// The report shown after a completed import.
std::string ImportReport(size_t added, size_t rejected, std::string_view baseName);

/// Imports an ADIF file into the single-QSO group: every accepted record goes in through the
/// ordered insertion, every rejected one into "<base>_bad.txt" beside the source (created
/// empty first, in source order, two lines each), and at the end "qsl_1.tnv" in the program
/// folder is rewritten from the group. A run that stops keeps the QSOs already added in the
/// group, leaves "qsl_1.tnv" untouched and keeps the rejections found so far; when the stop
/// is the rewrite of "qsl_1.tnv" itself, the message says that nothing was imported.
ImportResult RunAdifImport(const std::filesystem::path& programFolder, std::string_view sourcePath,
                           QsoGroups& groups, const EntityTable& entities,
                           const ImportCallbacks& callbacks = {});

}  // namespace quillmark
