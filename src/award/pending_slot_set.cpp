#include "award/pending_slot_set.h"

#include "core/ascii.h"

namespace quillmark {

void PendingSlots::Add(std::string_view entity, size_t column, size_t number) {
    slots_.Grant(entity, column);  // throws for a column beyond the grid
    auto place = lowest_.find(entity);
    if (place == lowest_.end()) {
        place = lowest_.emplace(AsciiUpper(entity), ColumnCounts{}).first;
    }
    size_t& lowest = place->second[column];
    if (lowest == 0 || number < lowest) {
        lowest = number;
    }
}

std::optional<size_t> PendingSlots::ApplicationOf(std::string_view entity, size_t column) const {
    const auto place = lowest_.find(entity);
    if (place == lowest_.end() || column >= kAwardColumnCount || place->second[column] == 0) {
        return std::nullopt;
    }
    return place->second[column];
}

GrantedCredits GrantedOrPending(const GrantedCredits& granted, const PendingSlots* pending) {
    GrantedCredits both = granted;
    if (pending != nullptr) {
        for (const GrantedSlot& slot : pending->Slots().Slots()) {
            both.Grant(slot.entity, slot.column);
        }
    }
    return both;
}

}  // namespace quillmark
