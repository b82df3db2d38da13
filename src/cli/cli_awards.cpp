#include "cli_awards.h"

#include <ostream>

#include "award/application_grid.h"
#include "award/award_standings.h"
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
    // The slots of applications sent and not yet granted; none are known here yet.
    const GrantedCredits pending;
    const AwardGrid application = ApplicationGrid(start->groups.single, start->groups.multiple,
                                                  {.entities = start->entities,
                                                   .countries = start->countries,
                                                   .today = TodayOf(context.clock),
                                                   .applicantCall = std::nullopt,
                                                   .granted = nullptr});
    context.out << AwardStandingsText(
        AwardStandings({granted, pending, application}, rules, EntityStatus(start->entities)));
    return kSuccess;
}

}  // namespace quillmark::cli
