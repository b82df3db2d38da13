#include "cli_awards.h"

#include <ostream>

#include "award/application_grid.h"
#include "award/award_standings.h"
#include "award/needed_entities.h"
#include "award/needed_text.h"
#include "award/pending_slots.h"
#include "cli_applications.h"
#include "cli_granted_credits.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

namespace {

// What both award commands read: the folder, the award table and the granted slots.
struct AwardInputs {
    ProgramStart start;
    AwardRules rules;
    GrantedCredits granted;
};

std::optional<AwardInputs> ReadAwardInputs(const CliContext& context) {
    std::optional<ProgramStart> start =
        OpenFolderReporting(context, {.entities = true, .groups = true});
    if (!start) {
        return std::nullopt;
    }
    AwardRules rules;
    try {
        rules = ReadAwardRules(context.programFolder);
    } catch (const AwardTableError& error) {
        context.err << "error: " << error.what() << "\n";
        return std::nullopt;
    }
    GrantedCredits granted = ReadGrantedCreditsReporting(context);
    return AwardInputs{std::move(*start), std::move(rules), std::move(granted)};
}

CheckReferences ReferencesOf(const CliContext& context, const ProgramStart& start) {
    return {.entities = start.entities,
            .countries = start.countries,
            .today = TodayOf(context.clock),
            .applicantCall = std::nullopt,
            .granted = nullptr};
}

}  // namespace

int RunAwardStandings(const CliContext& context) {
    const std::optional<AwardInputs> inputs = ReadAwardInputs(context);
    if (!inputs) {
        return kFailure;
    }
    const ProgramStart& start = inputs->start;
    CheckReferences references = ReferencesOf(context, start);
    const AwardGrid application =
        ApplicationGrid(start.groups.single, start.groups.multiple, references);
    references.granted = &inputs->granted;
    const PendingSlots pending = ReadPendingSlotsReporting(context, references);
    context.out << AwardStandingsText(
        AwardStandings({inputs->granted, pending.Slots(), application}, inputs->rules,
                       EntityStatus(start.entities)));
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
    const ProgramStart& start = inputs->start;
    CheckReferences references = ReferencesOf(context, start);
    const SheetRowList rows = BuildSheetRows(start.groups.single, start.groups.multiple);
    const SheetCheck check = CheckSheets(start.groups.single, start.groups.multiple, references);
    references.granted = &inputs->granted;
    const PendingSlots pending = ReadPendingSlotsReporting(context, references);
    const std::vector<NeededEntity> needed = NeededEntities(*award, {.entities = start.entities,
                                                                     .countries = start.countries,
                                                                     .granted = inputs->granted,
                                                                     .pending = pending.Slots(),
                                                                     .rows = rows,
                                                                     .check = check});
    context.out << (csv ? NeededCsv(needed) : NeededText(*award, needed));
    return kSuccess;
}

}  // namespace quillmark::cli
