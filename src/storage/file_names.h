#pragma once

// Every file the program reads or writes by a fixed name, in one place. All lie in the program
// folder; the help document and the mail-merge data source are named without a folder, as the
// program works in its folder.

namespace quillmark {

/// The two group files: single-QSO cards and cards that confirm several contacts.
inline constexpr const char* kSingleGroupFile = "qsl_1.tnv";
inline constexpr const char* kMultipleGroupFile = "qsl_2.tnv";
/// Where single-group lines that cannot be put in order are kept.
inline constexpr const char* kUnloadableLinesFile = "qsl_1_rejected.tnv";
/// The single-group QSOs set aside until they are brought back, and the record of a move
/// between the two files while it runs.
inline constexpr const char* kSetAsideFile = "qsl_1_set_aside.tnv";
inline constexpr const char* kSetAsideMoveFile = "qsl_1_set_aside.move";
/// The record of every application sent.
inline constexpr const char* kApplicationsFile = "applications.tnv";
/// The settings.
inline constexpr const char* kSettingsFile = "quillmark.ini";
/// The lock every writing program holds on the folder.
inline constexpr const char* kFolderLockFile = "quillmark.lock";
/// The award slots already granted, as the last import of granted credits gave them.
inline constexpr const char* kGrantedCreditsFile = "granted_credits.tnv";
/// What became of each recorded application: the slots granted when it was recorded, and the
/// desk's answer. A file of its own, so the applications file keeps its line format.
inline constexpr const char* kApplicationStatesFile = "application_states.tnv";
/// The slots each recorded application claims, worked out once and kept while the applications
/// file and the entity data stay as they were. Read back only when it is whole and current.
inline constexpr const char* kApplicationClaimsCacheFile = "application_claims.cache";

/// Every file that keeps the user's data between runs: each is rewritten through a temporary
/// file beside it (beside a link's target), so each gets the same clean-up after a kill.
inline constexpr const char* kStoredFiles[] = {
    kSingleGroupFile,    kMultipleGroupFile,         kUnloadableLinesFile,   kSetAsideFile,
    kSetAsideMoveFile,   kApplicationsFile,          kApplicationStatesFile, kSettingsFile,
    kGrantedCreditsFile, kApplicationClaimsCacheFile};

/// The shipped data: the country file, our entity table, the mail-merge template and the help.
inline constexpr const char* kCtyFileName = "cty.dat";
inline constexpr const char* kDxccAdifFileName = "dxcc_adif.tnv";
/// Every DXCC entity, deleted ones too, with the dates it counts; optional.
inline constexpr const char* kDxccEntitiesFileName = "dxcc_entities.tnv";
/// The awards' endorsement steps, the Honor Roll and the 5-Band DXCC rules.
inline constexpr const char* kAwardStepsFileName = "dxcc_awards.tnv";
/// The coastlines of the award map; optional: without it the map shows the entities alone.
inline constexpr const char* kCoastlinesFileName = "coastlines.tnv";
inline constexpr const char* kTemplateFile = "DXCC_record_sheet.doc";
inline constexpr const char* kHelpFile = "quillmark.chm";
/// The help document's pages as a folder of HTML, for a desktop without a CHM viewer.
inline constexpr const char* kHelpPagesFolder = "help";

/// The outputs: the text sheet (the per-page files add the page number), the mail-merge data
/// source and its table document.
inline constexpr const char* kSheetTextFile = "temp.tnv";
inline constexpr const char* kMergeSourceFile = "temporary.tnv";
inline constexpr const char* kMergeTableFile = "temporary.doc";

}  // namespace quillmark
