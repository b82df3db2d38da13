#include "cli_awards.h"

#include <ostream>

#include "award/application_grid.h"
#include "award/award_standings.h"
#include "award/needed_entities.h"
#include "award/needed_text.h"
#include "award/pending_slots.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

namespace {

// What both award commands read: the folder, the award table and the granted slots.
struct AwardInputs {
    Job job;
    AwardRules rules;
    GrantedCredits granted;
};

std::optional<AwardInputs> ReadAwardInputs(const CliContext& context) {
    std::optional<Job> job = OpenJobReporting(context, {.entities = true, .groups = true});
    if (!job) {
        return std::nullopt;
    }
    AwardRules rules;
    try {
        rules = ReadAwardRules(job->folder);
    } catch (const AwardTableError& error) {
        context.err << "error: " << error.what() << "\n";
        return std::nullopt;
    }
    GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    return AwardInputs{std::move(*job), std::move(rules), std::move(granted)};
}

}  // namespace

int RunAwardStandings(const CliContext& context) {
    const std::optional<AwardInputs> inputs = ReadAwardInputs(context);
    if (!inputs) {
        return kFailure;
    }
    const Job& job = inputs->job;
    CheckReferences references = job.References();
    const AwardGrid application =
        ApplicationGrid(job.groups.single, job.groups.multiple, references);
    references.granted = &inputs->granted;
    const PendingSlots pending = job.LoadPendingSlots(references, WarningsTo(context));
    context.out << AwardStandingsText(
        AwardStandings({inputs->granted, pending.Slots(), application}, inputs->rules,
                       EntityStatus(job.entities)));
    return kSuccess;
}

int RunNeededEntities(const CliContext& context, std::string_view awardName, bool csv) {
    const std::optional<AwardInputs> inputs = ReadAwardInputs(context);
    if (!inputs) {
        return kFailure;
    }
    const std::optional<NeededAward> award = NeededAwardOfName(inputs->rules, awardName);
    if (!award) {
        context.err << "error: no award is called \"" << awardName
                    << "\"; the awards: " << NeededAwardNames(inputs->rules)
                    << ", or a mode or band award (CW, DIGITAL, 20M, ...)\n";
        return kUsageError;
    }
    const Job& job = inputs->job;
    CheckReferences references = job.References();
    const SheetRowList rows = BuildSheetRows(job.groups.single, job.groups.multiple);
    const SheetCheck check = CheckSheetErrors(job.groups.single, job.groups.multiple, references);
    references.granted = &inputs->granted;
    const PendingSlots pending = job.LoadPendingSlots(references, WarningsTo(context));
    const std::vector<NeededEntity> needed = NeededEntities(*award, {.entities = job.entities,
                                                                     .countries = job.countries,
                                                                     .granted = inputs->granted,
                                                                     .pending = pending.Slots(),
                                                                     .rows = rows,
                                                                     .check = check});
    context.out << (csv ? NeededCsv(needed) : NeededText(*award, needed));
    return kSuccess;
}

}  // namespace quillmark::cli
