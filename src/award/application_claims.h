#pragma once

#include <vector>

#include "award/envelope_selection.h"
#include "award/sheet_check.h"
#include "storage/applications_file.h"

namespace quillmark {

/// The credit slots each QSO of a recorded application claims, in its stored order, by the rule
/// the award grid counts by: the check over the application's own two lists decides which rows
/// may claim (a row with an error claims nothing). Of the references the entities, the Country
/// list and today's date are used.
std::vector<RowClaim> ClaimsOfApplication(const Application& application,
                                          const CheckReferences& references);

}  // namespace quillmark
