#pragma once

#include <filesystem>
#include <string>

#include "award/application_states.h"
#include "award/pending_slots.h"
#include "award/sheet_check.h"

namespace quillmark {

// The slots the recorded applications claim take a check over every recorded line: with many
// applications that would cost every reading command seconds. They are worked out once and kept
// in a file of our own beside the applications file, for the applications file, the entity data
// files and the year they were worked out in (a QSO's two-digit year is widened against it), and
// up to the first day a recorded QSO dated in the future comes to lie in the past. A cache that
// is missing, damaged, made for other files or unreadable is never trusted: it is worked out
// afresh and written again, atomically; where it cannot be written, the slots are simply worked
// out each time.

/// The file of the kept claims in a program folder.
std::filesystem::path ApplicationClaimsCachePath(const std::filesystem::path& folder);

/// What reading the applications gave: the slots pending in them, as PendingSlotsOf gives them
/// over ReadApplications, and the applications file's damaged-lines message (empty when none).
struct PendingSlotsRead {
    PendingSlots pending;
    std::string damagedLines;
};

/// The pending slots of the recorded applications, from the kept claims where they are current,
/// else worked out from the applications file (and kept). Of the references the entities, the
/// Country list, today's date and the granted credits are used. Throws FileError when the
/// applications file cannot be read.
PendingSlotsRead ReadPendingSlots(const std::filesystem::path& folder,
                                  const CheckReferences& references,
                                  const ApplicationStates& states);

}  // namespace quillmark
