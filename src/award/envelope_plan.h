#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/envelope_selection.h"
#include "award/sheet_check.h"
#include "core/qso_groups.h"

namespace quillmark {

/// What keeping only the QSOs with new credits would do to the sheets.
struct EnvelopePlan {
    EnvelopeSelection selection;         // of the single group
    std::vector<QsoLine> setAsideLines;  // the single-group lines of selection.setAside
    size_t setAsideWithErrors = 0;       // of them, rows the check gave an error
    size_t qsosBefore = 0;               // rows of both groups
    size_t qsosAfter = 0;
    NewCredits creditsBefore;
    NewCredits creditsAfter;  // the same as before, by construction
    /// The slots the sheets claim that are pending in an application sent, counted as granted
    /// ones, by the lowest application they are pending in.
    std::map<size_t, size_t> pendingSlotsByApplication;
};

/// Checks the sheets and chooses the single-group QSOs to keep; reads the groups only. The slots
/// pending in applications sent (`references.pending`) need no card, as granted ones.
EnvelopePlan PlanEnvelope(const QsoGroups& groups, const CheckReferences& references);

/// The plan as shown before anything changes: QSOs, pages and new credits before and after, the
/// slots pending in each application, then every line it would set aside with its row number.
std::string EnvelopePlanText(const EnvelopePlan& plan);

}  // namespace quillmark
