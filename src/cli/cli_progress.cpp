#include <chrono>
#include <ostream>

#include "award/award_grid.h"
#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "cli_awards.h"
#include "cli_command.h"
#include "cli_granted_credits.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

int RunProgress(const CliContext& context) {
    if (context.args.size() == 1 && context.args[0] == "--awards") {
        return RunAwardStandings(context);
    }
    const bool csv = context.args.size() == 1 && context.args[0] == "--csv";
    if (!context.args.empty() && !csv) {
        context.err << "usage: quillmark-cli [--dir FOLDER] progress [--csv | --awards]\n";
        return kUsageError;
    }
    std::optional<ProgramStart> start =
        OpenFolderReporting(context, {.entities = true, .groups = true});
    if (!start) {
        return kFailure;
    }
    const QsoGroups& groups = start->groups;
    const SheetCheck check = CheckSheets(groups.single, groups.multiple,
                                         {.entities = start->entities,
                                          .countries = start->countries,
                                          .today = UtcDateOf(std::chrono::system_clock::now()),
                                          .applicantCall = std::nullopt,
                                          .granted = nullptr});
    const AwardGrid grid =
        BuildAwardGrid(BuildSheetRows(groups.single, groups.multiple), ClaimingRows(check),
                       start->countries, EntityStatus(start->entities));
    if (csv) {
        context.out << ProgressCsv(grid);
    } else {
        context.out << ProgressText(grid, ReadGrantedCreditsReporting(context));
    }
    return kSuccess;
}

}  // namespace quillmark::cli
