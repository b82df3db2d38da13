#include "cli_awards.h"

#include <ostream>

#include "award/application_grid.h"
#include "award/award_standings.h"
#include "award/pending_slots.h"
#include "cli_program_data.h"

namespace quillmark::cli {

int RunAwardStandings(const CliContext& context) {
    std::optional<Job> job = OpenJobReporting(context, {.entities = true, .groups = true});
    if (!job) {
        return kFailure;
    }
    AwardRules rules;
    try {
        rules = ReadAwardRules(job->folder);
    } catch (const AwardTableError& error) {
        context.err << "error: " << error.what() << "\n";
        return kFailure;
    }
    const GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    CheckReferences references = job->References();
    const AwardGrid application =
        ApplicationGrid(job->groups.single, job->groups.multiple, references);
    references.granted = &granted;
    const PendingSlots pending = job->LoadPendingSlots(references, WarningsTo(context));
    context.out << AwardStandingsText(AwardStandings({granted, pending.Slots(), application}, rules,
                                                     EntityStatus(job->entities)));
    return kSuccess;
}

}  // namespace quillmark::cli
