#include "award/envelope_plan.h"

#include "award/pending_slot_set.h"
#include "core/qso_line.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

namespace {

size_t PagesOf(size_t qsos) {
    return qsos == 0 ? 0 : PageCount(qsos);
}

std::string CreditsText(const NewCredits& credits) {
    return std::to_string(credits.entities) + " entities, " + std::to_string(credits.modes) +
           " mode slots, " + std::to_string(credits.bands) + " band slots";
}

std::string BeforeAfter(std::string_view what, size_t before, size_t after) {
    return std::string(what) + std::to_string(before) + " -> " + std::to_string(after) + "\n";
}

// Each pending slot the rows claim once, by the lowest application it is pending in.
std::map<size_t, size_t> PendingOfClaims(const SheetClaims& claims, const PendingSlots& pending) {
    GrantedCredits seen;
    std::map<size_t, size_t> counts;
    for (const auto* rows : {&claims.single, &claims.multiple}) {
        for (const RowClaim& claim : *rows) {
            for (size_t column : claim.columns) {
                const auto application = pending.ApplicationOf(claim.entity, column);
                if (application && seen.Grant(claim.entity, column)) {
                    ++counts[*application];
                }
            }
        }
    }
    return counts;
}

}  // namespace

EnvelopePlan PlanEnvelope(const QsoGroups& groups, const CheckReferences& references) {
    const SheetCheck check = CheckSheetErrors(groups.single, groups.multiple, references);
    const SheetClaims claims = ClaimsOfSheets(groups.single, groups.multiple, check);
    const GrantedCredits none;
    const GrantedCredits granted = GrantedOrPending(
        references.granted != nullptr ? *references.granted : none, references.pending);

    EnvelopePlan plan;
    plan.selection = SelectEnvelope(claims, granted);
    for (size_t row : plan.selection.setAside) {
        plan.setAsideLines.push_back(groups.single[row]);
        plan.setAsideWithErrors += claims.single[row].columns.count == 0 ? 1 : 0;
    }
    plan.qsosBefore = groups.single.size() + groups.multiple.size();
    plan.qsosAfter = plan.selection.kept.size() + groups.multiple.size();
    plan.creditsBefore = NewCreditsOf(claims, AllRows(claims.single.size()), granted);
    plan.creditsAfter = NewCreditsOf(claims, plan.selection.kept, granted);
    if (references.pending != nullptr) {
        plan.pendingSlotsByApplication = PendingOfClaims(claims, *references.pending);
    }
    return plan;
}

std::string EnvelopePlanText(const EnvelopePlan& plan) {
    std::string text = BeforeAfter("QSOs:  ", plan.qsosBefore, plan.qsosAfter);
    text += BeforeAfter("Pages: ", PagesOf(plan.qsosBefore), PagesOf(plan.qsosAfter));
    text += "New credits before: " + CreditsText(plan.creditsBefore) + "\n";
    text += "New credits after:  " + CreditsText(plan.creditsAfter) + "\n";
    for (const auto& [application, slots] : plan.pendingSlotsByApplication) {
        text += std::to_string(slots) + (slots == 1 ? " slot" : " slots") +
                " of the sheets pending in application " + std::to_string(application) +
                ", counted as granted\n";
    }
    if (plan.setAsideLines.empty()) {
        text += "Every QSO of the single-QSO list brings a new credit: none is set aside.\n";
        return text;
    }
    text += std::to_string(plan.setAsideLines.size()) + " QSOs of the single-QSO list to set aside";
    if (plan.setAsideWithErrors > 0) {
        text += " (" + std::to_string(plan.setAsideWithErrors) +
                " of them with check errors, which claim nothing)";
    }
    text += ":\n";
    for (size_t i = 0; i < plan.setAsideLines.size(); ++i) {
        const std::string number = std::to_string(plan.selection.setAside[i] + 1);
        text += "No. " + std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number +
                "  " + std::string(TrimTrailingBlanks(plan.setAsideLines[i])) + "\n";
    }
    return text;
}

}  // namespace quillmark
