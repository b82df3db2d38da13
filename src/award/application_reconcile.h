#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "award/application_states.h"
#include "award/sheet_check.h"
#include "storage/applications_file.h"

namespace quillmark {

/// What the granted credits say of one recorded application's QSOs. The lists hold indexes into
/// the application's QSOs.
struct Reconciliation {
    std::optional<CalendarDate> answered;  // when the desk answered it; open without
    size_t credited = 0;  // QSOs this application got credited: every claimed slot granted
    /// Open: QSOs with a slot not granted yet.
    std::vector<size_t> notCredited;
    /// Answered: QSOs with a slot the answer did not grant; their slots are needed again.
    std::vector<size_t> refused;
    /// QSOs whose every slot was granted already when the application was recorded: they
    /// need not have been sent, and count as credited by no application.
    std::vector<size_t> grantedBefore;
    size_t claimingNothing = 0;  // QSOs the check gives an error, which claim no slot
};

/// Sorts the application's QSOs by its state and the granted credits: those of
/// `references.granted` (none when it is null) for an open application, those granted when it
/// was answered for an answered one.
Reconciliation ReconcileApplication(const Application& application,
                                    const CheckReferences& references,
                                    const ApplicationState& state = {});

/// "Application 2 of 2026-01-05 "January cards": 110 QSOs credited, 10 not credited yet";
/// an answered one says when and counts the refused QSOs; the QSOs granted before it and those
/// that claim nothing follow when there are any.
std::string ReconciliationCountsText(const Application& application,
                                     const Reconciliation& reconciliation);

/// The counts line, then each QSO not credited yet on its own line (its number in the
/// application, its list and its stored line), then under their own heads the refused QSOs and
/// those granted before.
std::string ReconciliationText(const Application& application,
                               const Reconciliation& reconciliation);

/// "No. 12 (single)  <the stored line, trailing blanks dropped>".
std::string RecordedQsoText(const Application& application, size_t index);

/// The applications sent before `date`: those a credits import of that day can have answered.
std::vector<const Application*> ApplicationsBefore(const std::vector<Application>& applications,
                                                   const CalendarDate& date);

}  // namespace quillmark
