#pragma once

#include <cstddef>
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
};

/// Checks the sheets and chooses the single-group QSOs to keep; reads the groups only.
EnvelopePlan PlanEnvelope(const QsoGroups& groups, const CheckReferences& references);

/// The plan as shown before anything changes: QSOs, pages and new credits before and after,
/// then every line it would set aside with its row number.
std::string EnvelopePlanText(const EnvelopePlan& plan);

}  // namespace quillmark
