#include "award/pending_slots.h"

#include "award/application_claims.h"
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

PendingSlots PendingSlotsOf(const std::vector<Application>& applications,
                            const CheckReferences& references, const ApplicationStates& states) {
    PendingSlots pending;
    for (const Application& application : applications) {
        if (states.Of(application.number).answered) {
            continue;
        }
        for (const RowClaim& claim : ClaimsOfApplication(application, references)) {
            for (size_t column : claim.columns) {
                if (references.granted == nullptr ||
                    !references.granted->Has(claim.entity, column)) {
                    pending.Add(claim.entity, column, application.number);
                }
            }
        }
    }
    return pending;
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
