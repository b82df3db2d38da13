#include <ostream>

#include "award/award_grid.h"
#include "award/progress_text.h"
#include "cli_command.h"
#include "cli_granted_credits.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

int RunProgress(const CliContext& context) {
    const bool csv = context.args.size() == 1 && context.args[0] == "--csv";
    if (!context.args.empty() && !csv) {
        context.err << "usage: quillmark-cli [--dir FOLDER] progress [--csv]\n";
        return kUsageError;
    }
    std::optional<ProgramStart> start =
        OpenFolderReporting(context, {.entities = true, .groups = true});
    if (!start) {
        return kFailure;
    }
    const AwardGrid grid = BuildAwardGrid(
        BuildSheetRows(start->groups.single, start->groups.multiple), start->countries);
    if (csv) {
        context.out << ProgressCsv(grid);
    } else {
        context.out << ProgressText(grid, ReadGrantedCreditsReporting(context));
    }
    return kSuccess;
}

}  // namespace quillmark::cli
