#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "award/granted_credits.h"
#include "award/sheet_check.h"
#include "core/calendar_date.h"
#include "storage/applications_file.h"

namespace quillmark {

// What became of the applications sent, beside the applications file in a file of our own:
// older versions read the applications file as before and never see this one. Each line is
// "number<TAB>what<TAB>value": "granted when recorded<TAB>20M,Japan" (a slot it claims that was
// granted already when it was recorded), "answered<TAB>YYYY-MM-DD" (the desk answered it) and
// "granted when answered<TAB>20M,Japan" (a slot it claims that was granted then). Writers hold
// the folder lock.

/// One application's state. An application the file does not name is open and was recorded
/// with nothing it claims granted.
struct ApplicationState {
    GrantedCredits grantedWhenRecorded;
    std::optional<CalendarDate> answered;
    GrantedCredits grantedWhenAnswered;
};

/// Every application's state by its number.
class ApplicationStates {
  public:
    /// The state of application `number`; an open one with nothing granted when the file does
    /// not name it.
    const ApplicationState& Of(size_t number) const;
    ApplicationState& Set(size_t number) { return byNumber_[number]; }

  private:
    std::map<size_t, ApplicationState> byNumber_;
};

/// The file in a program folder.
std::filesystem::path ApplicationStatesPath(const std::filesystem::path& folder);

/// What reading the file gave, and one message for the damaged lines (empty when none); they
/// are skipped here and kept by every rewrite.
struct ApplicationStatesRead {
    ApplicationStates states;
    std::string damagedLines;
};

/// Reads the file; a missing file names no application. Throws FileError.
ApplicationStatesRead ReadApplicationStates(const std::filesystem::path& folder);

/// Replaces the lines of application `number` with its state (none for an open application
/// with nothing granted), atomically. Throws FileError; the old file is then left whole.
void WriteApplicationState(const std::filesystem::path& folder, size_t number,
                           const ApplicationState& state);

/// Writes the state of an application just recorded: open, with the slots it claims that
/// `references.granted` holds, so reconciling can tell those QSOs from the ones it got
/// credited. Throws FileError.
void WriteRecordedState(const std::filesystem::path& folder, const Application& application,
                        const CheckReferences& references);

/// The slots the application claims (ClaimsOfApplication) that `references.granted` holds.
GrantedCredits GrantedSlotsClaimed(const Application& application,
                                   const CheckReferences& references);

}  // namespace quillmark
