#include <algorithm>
#include <ostream>

#include "award/award_grid.h"
#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "cli_awards.h"
#include "cli_command.h"
#include "cli_program_data.h"

namespace quillmark::cli {

int RunProgress(const CliContext& context) {
    const std::vector<std::string>& args = context.args;
    if (args.size() == 1 && args[0] == "--awards") {
        return RunAwardStandings(context);
    }
    // "--needed AWARD" with "--csv" before or after it.
    if (const auto needed = std::find(args.begin(), args.end(), "--needed");
        needed != args.end() && needed + 1 != args.end() && args.size() <= 3) {
        const auto csv = std::find(args.begin(), args.end(), "--csv");
        const size_t expected = csv == args.end() ? 2 : 3;
        if (args.size() == expected && csv != needed + 1) {
            return RunNeededEntities(context, *(needed + 1), csv != args.end());
        }
    }
    const bool csv = !args.empty() && args[0] == "--csv";
    const bool marks = csv && args.size() == 2 && args[1] == "--marks";
    if (args.size() > (marks ? 2u : csv ? 1u : 0u)) {
        context.err << "usage: quillmark-cli [--dir FOLDER] progress [--csv [--marks] | --awards]\n"
                       "       quillmark-cli [--dir FOLDER] progress --needed AWARD [--csv]\n";
        return kUsageError;
    }
    std::optional<Job> job = OpenJobReporting(context, {.entities = true, .groups = true});
    if (!job) {
        return kFailure;
    }
    const QsoGroups& groups = job->groups;
    const CheckReferences references = job->References();
    const SheetCheck check = CheckSheetErrors(groups.single, groups.multiple, references);
    const AwardGrid grid =
        BuildAwardGrid(groups.single, groups.multiple, ClaimingRows(check), job->countries,
                       references.today, EntityStatus(job->entities));
    if (csv && !marks) {
        context.out << ProgressCsv(grid);
        return kSuccess;
    }
    const GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    const PendingSlots pending =
        job->LoadPendingSlots(job->References(&granted), WarningsTo(context));
    context.out << (marks ? ProgressCsvWithMarks(grid, granted, &pending)
                          : ProgressText(grid, granted, &pending));
    return kSuccess;
}

}  // namespace quillmark::cli
