#pragma once

#include <string>

#include "award/award_grid.h"
#include "award/granted_credits.h"

namespace quillmark {

/// The grid as comma-separated values, lines ended by LF: the header, one line per entity (a
/// name holding a comma, a quote or a line break is quoted; one starting with =, +, -, @, tab
/// or CR is quoted after an apostrophe, so no spreadsheet takes it for a formula; a deleted
/// entity's name is followed by " (deleted)"), the "Total" line, a "Current" line without the
/// deleted entities when there are any, and "Challenge,N". The command line and the window both
/// export this text.
std::string ProgressCsv(const AwardGrid& grid);

/// The same as an aligned text table: a count is followed by "+" for a new slot and "g" for a
/// granted one, "." stands for none; deleted entities and the Current line as in the CSV; a
/// legend and the summary follow.
std::string ProgressText(const AwardGrid& grid, const GrantedCredits& granted);

/// The summary of the grid: the Challenge count, the new credits the application would bring
/// and the QSOs no slot takes.
std::string ProgressSummary(const AwardGrid& grid, const GrantedCredits& granted);

}  // namespace quillmark
