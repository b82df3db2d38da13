#pragma once

#include <string>

#include "award/award_grid.h"
#include "award/granted_credits.h"

namespace quillmark {

class PendingSlots;

/// The grid as comma-separated values, lines ended by LF: the header, one line per entity (a
/// name holding a comma, a quote or a line break is quoted; one starting with =, +, -, @, tab
/// or CR is quoted after an apostrophe, so no spreadsheet takes it for a formula; a deleted
/// entity's name is followed by " (deleted)"), the "Total" line, a "Current" line without the
/// deleted entities when there are any, and "Challenge,N". The command line and the window both
/// export this text.
std::string ProgressCsv(const AwardGrid& grid);

/// The same CSV with each entity's count followed by its slot's mark, as the text table marks
/// it ("3+", "0g", "1p", "2"); the header, "Total" and "Challenge" lines as in ProgressCsv.
std::string ProgressCsvWithMarks(const AwardGrid& grid, const GrantedCredits& granted,
                                 const PendingSlots* pending);

/// The same as an aligned text table: a count is followed by "+" for a new slot, "g" for a
/// granted one and "p" for one pending in an application sent, "." stands for none; deleted
/// entities and the Current line as in the CSV; a legend
/// (naming "p" only when some slot is pending) and the summary follow.
std::string ProgressText(const AwardGrid& grid, const GrantedCredits& granted,
                         const PendingSlots* pending = nullptr);

/// The summary of the grid: the Challenge count, the new credits the application would bring,
/// the slots pending in applications sent (when there are any) and the QSOs no slot takes.
std::string ProgressSummary(const AwardGrid& grid, const GrantedCredits& granted,
                            const PendingSlots* pending = nullptr);

}  // namespace quillmark
