#pragma once

#include <string>
#include <vector>

#include "award/needed_entities.h"

namespace quillmark {

/// "Still needed for Mixed: 3 current entities.", with the slots for an award of several
/// columns ("... for Challenge: 59 slots of 6 current entities.").
std::string NeededCountText(const NeededAward& award, const std::vector<NeededEntity>& needed);

/// The award columns an entity needs by name, separated by blanks ("160M 80M").
std::string NeededSlotsText(const std::vector<size_t>& columns);

/// The first QSO that claims nothing, "No. 12: " and the check's reason, with how many more
/// there are; "" for none.
std::string UnclaimedQsoText(const std::vector<UnclaimedQso>& unclaimed);

/// The needed list as an aligned text table, lines ended by LF: a line that counts the
/// entities (and the slots, for an award of several columns), the header, then one line per
/// entity: name, prefix, continent, the slots it needs and the first QSO of the lists that
/// claims nothing for them, "No. 12: " and the check's reason, with how many more there are.
std::string NeededText(const NeededAward& award, const std::vector<NeededEntity>& needed);

/// The same as comma-separated values, lines ended by LF: the header, then per entity its
/// name, prefix, continent, slots (separated by blanks), the number of QSOs that claim nothing
/// for them, the first one's row and the check's reason. Fields are quoted and kept from
/// spreadsheet formulas as the progress CSV keeps its names.
std::string NeededCsv(const std::vector<NeededEntity>& needed);

}  // namespace quillmark
