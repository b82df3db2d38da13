#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/award_thresholds.h"
#include "award/entity_status.h"
#include "award/granted_credits.h"

namespace quillmark {

/// The slots the standings count, each set including none of the others' by need.
struct StandingSlots {
    const GrantedCredits& granted;  // granted by the award
    const GrantedCredits& pending;  // claimed by applications sent and not granted yet
    const AwardGrid& application;   // claimed by the two lists as they are now
};

/// Where one award stands: its count by the granted slots, with the pending ones too, and with
/// this application's too; the next step above that last count and the slots it lacks.
struct AwardStanding {
    std::string award;
    std::size_t granted = 0;
    std::size_t afterPending = 0;
    std::size_t ifGranted = 0;
    std::string nextStep;  // a count, or the bands still to reach it; see kAllStepsReached
    std::size_t missing = 0;
    bool currentOnly = false;  // deleted entities never count
};

/// The next step of an award whose every step is reached.
inline constexpr const char* kAllStepsReached = "all reached";
/// The next step of an award counted from the current entities when their number is unknown.
inline constexpr const char* kStepUnknown = "unknown";

/// Counts every award of the table over the slots. An all-time award counts deleted entities,
/// a current one never does; a 5-Band DXCC count is the number of its bands at the step.
std::vector<AwardStanding> AwardStandings(const StandingSlots& slots, const AwardRules& rules,
                                          const EntityStatus& status);

/// The standings as an aligned text table with a line on what counts, lines ended by LF.
std::string AwardStandingsText(const std::vector<AwardStanding>& standings);

}  // namespace quillmark
