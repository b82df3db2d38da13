#include "cli_awards.h"

#include <ostream>

#include "award/application_grid.h"
#include "award/award_standings.h"
#include "award/pending_slots.h"
#include "cli_applications.h"
#include "cli_granted_credits.h"
#include "cli_program_data.h"

namespace quillmark::cli {

int RunAwardStandings(const CliContext& context) {
    std::optional<ProgramStart> start =
        OpenFolderReporting(context, {.entities = true, .groups = true});
    if (!start) {
        return kFailure;
    }
    AwardRules rules;
    try {
        rules = ReadAwardRules(context.programFolder);
    } catch (const AwardTableError& error) {
        context.err << "error: " << error.what() << "\n";
        return kFailure;
    }
    const GrantedCredits granted = ReadGrantedCreditsReporting(context);
    CheckReferences references{.entities = start->entities,
                               .countries = start->countries,
                               .today = TodayOf(context.clock),
                               .applicantCall = std::nullopt,
                               .granted = nullptr};
    const AwardGrid application =
        ApplicationGrid(start->groups.single, start->groups.multiple, references);
    references.granted = &granted;
    const PendingSlots pending = ReadPendingSlotsReporting(context, references);
    context.out << AwardStandingsText(AwardStandings({granted, pending.Slots(), application}, rules,
                                                     EntityStatus(start->entities)));
    return kSuccess;
}

}  // namespace quillmark::cli
