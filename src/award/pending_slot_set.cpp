#include "award/pending_slot_set.h"

#include "core/ascii.h"

namespace quillmark {

void PendingSlots::Add(std::string_view entity, size_t column, size_t number) {
    slots_.Grant(entity, column);
    auto [place, added] = lowest_.try_emplace({AsciiUpper(entity), column}, number);
    if (!added && number < place->second) {
        place->second = number;
    }
}

std::optional<size_t> PendingSlots::ApplicationOf(std::string_view entity, size_t column) const {
    const auto place = lowest_.find({AsciiUpper(entity), column});
    return place != lowest_.end() ? std::optional(place->second) : std::nullopt;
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
