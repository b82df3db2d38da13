#pragma once

#include <vector>

#include "award/application_states.h"
#include "award/pending_slot_set.h"
#include "award/sheet_check.h"
#include "storage/applications_file.h"

namespace quillmark {

/// The slots the applications claim (ClaimsOfApplication) that `references.granted` does not
/// hold; every slot pending with none granted. An application the desk has answered (`states`)
/// has nothing pending: what it did not get granted is needed again.
PendingSlots PendingSlotsOf(const std::vector<Application>& applications,
                            const CheckReferences& references,
                            const ApplicationStates& states = {});

}  // namespace quillmark
