#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "award/award_thresholds.h"
#include "award/entity_award_states.h"

namespace quillmark {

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

/// The current entities, in the Country list's order, with a slot of the award that is neither
/// granted, pending nor claimed by the lists; deleted entities never, as they cannot be worked.
/// Each names the QSOs of the lists that would count for such a slot (or whose band counts for
/// no award) but that the check rejects.
std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources);

/// The same from the entities' states for the award (EntityAwardStates of the same sources),
/// for a caller that draws them too.
std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources,
                                         const std::vector<EntityAwardSlots>& states);

}  // namespace quillmark
