#include "award/pending_slots.h"

#include "award/application_claims.h"

namespace quillmark {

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

}  // namespace quillmark
