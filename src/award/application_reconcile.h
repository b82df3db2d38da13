#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "award/sheet_check.h"
#include "core/applications_file.h"

namespace quillmark {

/// What the granted credits say of one recorded application's QSOs.
struct Reconciliation {
    size_t credited = 0;  // QSOs whose every claimed slot is granted
    /// Indexes into the application's QSOs of those with a slot not granted yet.
    std::vector<size_t> notCredited;
    size_t claimingNothing = 0;  // QSOs the check gives an error, which claim no slot
};

/// Sorts the application's QSOs by the granted credits of `references.granted` (none granted
/// when it is null).
Reconciliation ReconcileApplication(const Application& application,
                                    const CheckReferences& references);

/// "Application 2 of 2026-01-05 "January cards": 110 QSOs credited, 10 not credited yet", and
/// the QSOs that claim nothing when there are any.
std::string ReconciliationCountsText(const Application& application,
                                     const Reconciliation& reconciliation);

/// The counts line, then each QSO not credited yet on its own line: its number in the
/// application, its list and its stored line.
std::string ReconciliationText(const Application& application,
                               const Reconciliation& reconciliation);

/// "No. 12 (single)  <the stored line, trailing blanks dropped>".
std::string RecordedQsoText(const Application& application, size_t index);

/// The applications sent before `date`: those a credits import of that day can have answered.
std::vector<const Application*> ApplicationsBefore(const std::vector<Application>& applications,
                                                   const CalendarDate& date);

}  // namespace quillmark
