#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "award/award_thresholds.h"
#include "award/granted_credits.h"
#include "award/sheet_check.h"
#include "entities/entity_table.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

/// An award the needed list can be asked for, and the award columns whose slots it counts.
struct NeededAward {
    std::string name;
    std::vector<size_t> columns;  // in grid order
};

/// The award of a name, case ignored: a line of the award table (Mixed, Challenge, Honor Roll,
/// ...) or an award column (DIGITAL, SAT, 20M, ...); nothing when neither has it.
std::optional<NeededAward> NeededAwardOfName(const AwardRules& rules, std::string_view name);

/// The names the needed list takes: the award table's, in its order.
std::string NeededAwardNames(const AwardRules& rules);

/// A QSO of the lists for a needed slot that the check lets claim none of the award's slots.
struct UnclaimedQso {
    size_t row = 0;      // as the sheets number it
    std::string reason;  // the check's first error for that row
};

/// A current entity the award still needs.
struct NeededEntity {
    std::string entity;                   // as the Country list names it
    std::string prefix;                   // cty.dat's primary prefix
    std::string continent;                // cty.dat's two letters
    std::vector<size_t> columns;          // the award's columns it has no slot in
    std::vector<UnclaimedQso> unclaimed;  // in row order
};

/// What the needed list is taken from.
struct NeededSources {
    const EntityTable& entities;
    const CountryList& countries;
    const GrantedCredits& granted;
    const GrantedCredits& pending;  // slots pending in applications sent
    const SheetRowList& rows;       // the two lists in sheet order
    const SheetCheck& check;        // the check of those rows
};

/// The current entities, in the Country list's order, with a slot of the award that is neither
/// granted, pending nor claimed by the lists; deleted entities never, as they cannot be worked.
/// Each names the QSOs of the lists that would count for such a slot (or whose band counts for
/// no award) but that the check rejects.
std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources);

struct EntityAwardSlots;
/// The same from the entities' states for the award (EntityAwardStates of the same sources),
/// for a caller that draws them too.
std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources,
                                         const std::vector<EntityAwardSlots>& states);

}  // namespace quillmark
