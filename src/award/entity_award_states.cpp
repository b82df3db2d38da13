/*
 * Tells for each current entity how far it has come for one award, slot by slot and as a whole.
 * EntityAwardStates builds the grid of claimed slots, indexes its rows and the entity records by
 * upper-case name, and walks the country list, which sets the order of the result. StateOfSlot
 * judges each column of the award and StateOfSlots reduces these to one state, which CountInState
 * and EntityAwardStateName turn into totals and labels.
 */
#include "award/entity_award_states.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "award/entity_status.h"
#include "core/ascii.h"

namespace quillmark {

namespace {

// The first record of every current entity's name: contest-only parts share the name of the
// entity they belong to and give no prefix of their own.
std::unordered_map<std::string, const EntityRecord*> RecordsByName(const EntityTable& table) {
    // The map points into the table, which must outlive it.
    std::unordered_map<std::string, const EntityRecord*> byName;
    for (const EntityRecord& record : table) {
        if (!record.adifCode.empty() && !record.contestOnly) {
            byName.try_emplace(AsciiUpper(record.name), &record);
        }
    }
    return byName;
}

// The sources are asked from strongest to weakest, so a slot both granted and claimed again is
// Granted. A null row means the sheets claim nothing for the entity.
SlotState StateOfSlot(const std::string& entity, size_t column, const AwardGridRow* claimed,
                      const NeededSources& sources) {
    if (sources.granted.Has(entity, column)) {
        return SlotState::Granted;
    }
    if (sources.pending.Has(entity, column)) {
        return SlotState::Pending;
    }
    return claimed != nullptr && claimed->counts[column] > 0 ? SlotState::New : SlotState::Neither;
}

}  // namespace

// The least advanced slot decides: Granted, Pending and New together give New, and a single
// Neither makes the entity Needed. An empty list comes out as Granted.
EntityAwardState StateOfSlots(const std::vector<SlotState>& states) {
    const auto any = [&](SlotState state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    if (any(SlotState::Neither)) {
        return EntityAwardState::Needed;
    }
    if (any(SlotState::New)) {
        return EntityAwardState::New;
    }
    return any(SlotState::Pending) ? EntityAwardState::Pending : EntityAwardState::Granted;
}

size_t CountInState(const std::vector<EntityAwardSlots>& entities, EntityAwardState state) {
    return static_cast<size_t>(std::count_if(entities.begin(), entities.end(),
                                             [&](const auto& e) { return e.state == state; }));
}

const char* EntityAwardStateName(EntityAwardState state) {
    switch (state) {
        case EntityAwardState::Needed:
            return "needed";
        case EntityAwardState::New:
            return "new";
        case EntityAwardState::Pending:
            return "pending";
        case EntityAwardState::Granted:
            break;
    }
    return "granted";
}

std::vector<EntityAwardSlots> EntityAwardStates(const NeededAward& award,
                                                const NeededSources& sources) {
    const EntityStatus status(sources.entities);
    const AwardGrid grid = BuildAwardGrid(sources.rows, sources.check.claiming, sources.countries,
                                          sources.check.today, status);
    // These pointers refer to rows of the local grid, which stays unchanged while they are used.
    std::unordered_map<std::string, const AwardGridRow*> claimed;
    for (const AwardGridRow& row : grid.rows) {
        claimed.try_emplace(AsciiUpper(row.entity), &row);
    }
    const auto records = RecordsByName(sources.entities);

    std::vector<EntityAwardSlots> states;
    std::unordered_set<std::string> named;  // upper-case names already taken
    for (const std::string& name : sources.countries) {
        std::string key = AsciiUpper(name);
        const auto record = records.find(key);
        // Passes over names without a usable record, deleted entities, and repeats that differ at
        // most in case.
        if (record == records.end() || status.IsDeleted(name) || named.count(key) > 0) {
            continue;
        }
        const auto row = claimed.find(key);
        const AwardGridRow* claimedRow = row == claimed.end() ? nullptr : row->second;
        EntityAwardSlots entity{name,
                                record->second->primaryPrefix,
                                record->second->continent,
                                record->second->position,
                                {},
                                EntityAwardState::Needed};
        for (size_t column : award.columns) {
            // One state per column in the award's order, so index i belongs to award.columns[i].
            entity.slotStates.push_back(StateOfSlot(name, column, claimedRow, sources));
        }
        entity.state = StateOfSlots(entity.slotStates);
        // The key is moved only now, after its last lookup.
        named.insert(std::move(key));
        states.push_back(std::move(entity));
    }
    return states;
}

}  // namespace quillmark
