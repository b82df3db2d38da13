#include "award/application_reconcile.h"

#include "award/application_claims.h"
#include "core/qso_line.h"

namespace quillmark {

Reconciliation ReconcileApplication(const Application& application,
                                    const CheckReferences& references) {
    const GrantedCredits none;
    const GrantedCredits& granted = references.granted != nullptr ? *references.granted : none;
    const std::vector<RowClaim> claims = ClaimsOfApplication(application, references);
    Reconciliation result;
    for (size_t i = 0; i < claims.size(); ++i) {
        if (claims[i].columns.count == 0) {
            ++result.claimingNothing;
        } else if (granted.HasAll(claims[i].entity, claims[i].columns)) {
            ++result.credited;
        } else {
            result.notCredited.push_back(i);
        }
    }
    return result;
}

std::string ReconciliationCountsText(const Application& application,
                                     const Reconciliation& reconciliation) {
    std::string text = "Application " + std::to_string(application.number) + " of " +
                       DateText(application.date) + " \"" + application.name +
                       "\": " + std::to_string(reconciliation.credited) + " QSOs credited, " +
                       std::to_string(reconciliation.notCredited.size()) + " not credited yet";
    if (reconciliation.claimingNothing > 0) {
        text += ", " + std::to_string(reconciliation.claimingNothing) +
                " with check errors claim nothing";
    }
    return text;
}

std::string ReconciliationText(const Application& application,
                               const Reconciliation& reconciliation) {
    std::string text = ReconciliationCountsText(application, reconciliation) + "\n";
    for (size_t index : reconciliation.notCredited) {
        text += "  " + RecordedQsoText(application, index) + "\n";
    }
    return text;
}

std::string RecordedQsoText(const Application& application, size_t index) {
    const RecordedQso& qso = application.qsos[index];
    const std::string number = std::to_string(index + 1);
    return "No. " + std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number +
           (qso.list == GroupKind::Single ? " (single)    " : " (multiple)  ") +
           std::string(TrimTrailingBlanks(qso.line));
}

std::vector<const Application*> ApplicationsBefore(const std::vector<Application>& applications,
                                                   const CalendarDate& date) {
    std::vector<const Application*> before;
    for (const Application& application : applications) {
        if (application.date < date) {
            before.push_back(&application);
        }
    }
    return before;
}

}  // namespace quillmark
