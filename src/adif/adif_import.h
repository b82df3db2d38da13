#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "adif/adif_record.h"
#include "core/qso_groups.h"
#include "storage/settings.h"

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

/// How many records were rejected with one reason label.
struct RejectionCount {
    std::string_view label;  // one of the labels of the field rules
    size_t count = 0;

    bool operator==(const RejectionCount&) const = default;
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Completed;
    /// The report (Completed) or the error text to show (every other outcome).
    std::string message;
    size_t added = 0;
    size_t addedMultiple = 0;  // of those added, the ones a file Quillmark wrote marks multiple
    size_t rejected = 0;
    /// The rejected records by label, in the order the labels first came up.
    std::vector<RejectionCount> rejections;
    /// The records the options left out: they are neither added nor rejected.
    size_t duplicates = 0;      // already in the lists
    size_t noCardReceived = 0;  // no card received
    size_t lotwConfirmed = 0;   // confirmed through LoTW, not by card
    size_t creditGranted = 0;   // a DXCC credit granted
    size_t claimOnline = 0;     // confirmed through LoTW: claimed online, no card needed
    std::filesystem::path badRecordsFile;
};

/// The source path without its extension: cut at the last "." of the file name, never at a
/// "." of a folder name; the whole path when the file name has no ".".
std::string ImportBaseName(std::string_view sourcePath);

/// The report shown after a completed import: the added and the rejected records, then one
/// line for each option that left records out.
std::string ImportReport(const ImportResult& result);

/// Imports an ADIF file into the single-QSO group: every accepted record goes in through the
/// ordered insertion, every rejected one into "<base>_bad.txt" beside the source (created
/// empty first, in source order, two lines each), and at the end "qsl_1.tnv" in the program
/// folder is rewritten from the group. In sheets Quillmark wrote (own_sheets_file.h) a record
/// marked as of the multiple-QSO list is appended to that group instead, and "qsl_2.tnv" is
/// rewritten too. A run that stops keeps the QSOs already added in the
/// group, leaves "qsl_1.tnv" untouched and keeps the rejections found so far; when the stop
/// is the rewrite of "qsl_1.tnv" itself, the message says that nothing was imported.
///
/// The options: not LoTW confirmed, cards received only and not granted pick the records first,
/// before the field rules (in a LoTW report, QSL_RCVD is no card); entity from the call goes
/// with the field rules; skip duplicates leaves out an accepted QSO whose band, mode, date and call
/// either group, or this run, holds already. The records the options leave out are counted, not
/// written to the bad-records file.
ImportResult RunAdifImport(const std::filesystem::path& programFolder, std::string_view sourcePath,
                           QsoGroups& groups, const EntityTable& entities,
                           const ImportCallbacks& callbacks = {},
                           const ImportOptions& options = {});

}  // namespace quillmark
