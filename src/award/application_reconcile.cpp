#include "award/application_reconcile.h"

#include "award/application_claims.h"
#include "core/qso_line.h"

namespace quillmark {

Reconciliation ReconcileApplication(const Application& application,
                                    const CheckReferences& references,
                                    const ApplicationState& state) {
    const GrantedCredits none;
    const GrantedCredits& granted = state.answered                  ? state.grantedWhenAnswered
                                    : references.granted != nullptr ? *references.granted
                                                                    : none;
    const std::vector<RowClaim> claims = ClaimsOfApplication(application, references);
    Reconciliation result;
    result.answered = state.answered;
    for (size_t i = 0; i < claims.size(); ++i) {
        if (claims[i].columns.count == 0) {
            ++result.claimingNothing;
        } else if (state.grantedWhenRecorded.HasAll(claims[i].entity, claims[i].columns)) {
            result.grantedBefore.push_back(i);
        } else if (granted.HasAll(claims[i].entity, claims[i].columns)) {
            ++result.credited;
        } else {
            (state.answered ? result.refused : result.notCredited).push_back(i);
        }
    }
    return result;
}

std::string ReconciliationCountsText(const Application& application,
                                     const Reconciliation& reconciliation) {
    std::string text = "Application " + std::to_string(application.number) + " of " +
                       DateText(application.date) + " \"" + application.name + "\"";
    if (reconciliation.answered) {
        text += ", answered " + DateText(*reconciliation.answered) + ": " +
                std::to_string(reconciliation.credited) + " QSOs credited, " +
                std::to_string(reconciliation.refused.size()) + " refused";
    } else {
        text += ": " + std::to_string(reconciliation.credited) + " QSOs credited, " +
                std::to_string(reconciliation.notCredited.size()) + " not credited yet";
    }
    if (!reconciliation.grantedBefore.empty()) {
        text += ", " + std::to_string(reconciliation.grantedBefore.size()) +
                " granted before it was recorded";
    }
    if (reconciliation.claimingNothing > 0) {
        text += ", " + std::to_string(reconciliation.claimingNothing) +
                " with check errors claim nothing";
    }
    return text;
}

std::string ReconciliationText(const Application& application,
                               const Reconciliation& reconciliation) {
    std::string text = ReconciliationCountsText(application, reconciliation) + "\n";
    auto listQsos = [&](const std::vector<size_t>& indexes) {
        for (size_t index : indexes) {
            text += "  " + RecordedQsoText(application, index) + "\n";
        }
    };
    listQsos(reconciliation.notCredited);
    if (!reconciliation.refused.empty()) {
        text += "  Refused, their slots are needed again:\n";
        listQsos(reconciliation.refused);
    }
    if (!reconciliation.grantedBefore.empty()) {
        text += "  Granted before it was recorded, they need not have been sent:\n";
        listQsos(reconciliation.grantedBefore);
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
