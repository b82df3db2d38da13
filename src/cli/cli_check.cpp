#include <ostream>

#include "award/sheet_check.h"
#include "award/sheet_check_text.h"
#include "cli_command.h"
#include "cli_granted_credits.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

namespace {

constexpr const char* kCheckUsage = "usage: quillmark-cli [--dir FOLDER] check [--call CALL]\n";

}  // namespace

int RunCheck(const CliContext& context) {
    std::optional<std::string> call;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& argument = context.args[i];
        if (argument == "--help" || argument == "-h") {
            context.out << kCheckUsage;
            return kSuccess;
        }
        if (argument != "--call" || call || i + 1 >= context.args.size()) {
            context.err << kCheckUsage;
            return kUsageError;
        }
        call = context.args[++i];
    }
    std::optional<ProgramStart> start =
        OpenFolderReporting(context, {.entities = true, .settings = true, .groups = true});
    if (!start) {
        return kCheckFailed;
    }
    const GrantedCredits granted = ReadGrantedCreditsReporting(context);
    // The callsign the sheet commands would print: --call, or the stored one.
    const CheckReferences references{
        .entities = start->entities,
        .countries = start->countries,
        .today = TodayOf(context.clock),
        .applicantCall = SheetCallsignOf(call ? *call : start->settings.callsign),
        .granted = &granted,
    };
    const SheetCheck check = CheckSheets(start->groups.single, start->groups.multiple, references);
    context.out << CheckReportText(check);
    return check.summary.errors > 0 ? kFailure : kSuccess;
}

}  // namespace quillmark::cli
