#pragma once

#include <optional>
#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/granted_credits.h"
#include "award/sheet_check.h"
#include "entities/entity_table.h"
#include "map/earth_point.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

/// An award the needed list can be asked for, and the award columns whose slots it counts.
struct NeededAward {
    std::string name;
    std::vector<size_t> columns;  // in grid order
};

/// What the needed list and the entity states are taken from.
struct NeededSources {
    const EntityTable& entities;
    const CountryList& countries;
    const GrantedCredits& granted;
    const GrantedCredits& pending;  // slots pending in applications sent
    const SheetRowList& rows;       // the two lists in sheet order
    const SheetCheck& check;        // the check of those rows
};

/// How far a current entity has come for an award, as the award map colours it.
enum class EntityAwardState {
    Needed,   // a slot of the award is neither granted, pending nor claimed by the sheets
    New,      // none is needed and the sheets claim one that is neither granted nor pending
    Pending,  // none is needed or new, and an application sent claims one
    Granted,  // every slot of the award is granted
};

/// A current entity with the state of each of an award's slots.
struct EntityAwardSlots {
    std::string entity;                  // as the Country list names it
    std::string prefix;                  // cty.dat's primary prefix
    std::string continent;               // cty.dat's two letters
    std::optional<EarthPoint> position;  // cty.dat's place; nothing when it gives none
    std::vector<SlotState> slotStates;   // per column of the award, in its order; Neither: needed
    EntityAwardState state = EntityAwardState::Needed;
};

/// Every current entity, in the Country list's order and named once, with its slots' states
/// for the award; deleted entities never, as they cannot be worked. The needed ones are exactly
/// the entities NeededEntities lists.
std::vector<EntityAwardSlots> EntityAwardStates(const NeededAward& award,
                                                const NeededSources& sources);

/// The state of an entity of these slots: needed while one is needed, else new while the sheets
/// claim one, else pending while an application sent claims one, else granted.
EntityAwardState StateOfSlots(const std::vector<SlotState>& states);

/// How many of the entities are in a state.
size_t CountInState(const std::vector<EntityAwardSlots>& entities, EntityAwardState state);

/// "needed", "new", "pending" or "granted".
const char* EntityAwardStateName(EntityAwardState state);

}  // namespace quillmark
