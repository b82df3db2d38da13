#include <optional>
#include <ostream>
#include <string_view>

#include "award/sheet_check.h"
#include "award/sheet_check_text.h"
#include "cli_command.h"
#include "cli_program_data.h"
#include "sheets/sheet_rows.h"
#include "storage/settings.h"

namespace quillmark::cli {

namespace {

constexpr const char* kCheckUsage =
    "usage: quillmark-cli [--dir FOLDER] check [--call CALL] [--level error|warning|note]\n";

// The least level a --level value shows.
std::optional<FindingLevel> LevelNamed(std::string_view name) {
    for (FindingLevel level : {FindingLevel::Error, FindingLevel::Warning, FindingLevel::Note}) {
        if (LevelName(level) == name) {
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace

int RunCheck(const CliContext& context) {
    std::optional<std::string> call;
    std::optional<FindingLevel> least;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& argument = context.args[i];
        if (argument == "--help" || argument == "-h") {
            context.out << kCheckUsage;
            return kSuccess;
        }
        const bool isCall = argument == "--call" && !call;
        const bool isLevel = argument == "--level" && !least;
        if (!(isCall || isLevel) || i + 1 >= context.args.size()) {
            context.err << kCheckUsage;
            return kUsageError;
        }
        const std::string& value = context.args[++i];
        if (isCall) {
            call = value;
        } else if (!(least = LevelNamed(value))) {
            context.err << kCheckUsage;
            return kUsageError;
        }
    }
    std::optional<Job> job =
        OpenJobReporting(context, {.entities = true, .settings = true, .groups = true});
    if (!job) {
        return kCheckFailed;
    }
    const GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    const FeeTable fees = ReadFeeTable(job->folder);
    CheckReferences references = job->References(&granted);
    // The callsign the sheet commands would print: --call, or the stored one.
    references.applicantCall = SheetCallsignOf(call ? *call : job->settings.callsign);
    references.fees = &fees;
    const PendingSlots pending = job->LoadPendingSlots(references, WarningsTo(context));
    references.pending = &pending;
    // Each finding is written as it is made, so millions of lines need not hold theirs. The
    // summary still counts every finding; the levels run from the gravest.
    const FindingLevel shown = least.value_or(FindingLevel::Note);
    bool written = false;
    const SheetCheck check = CheckSheetsInto(job->groups.single, job->groups.multiple, references,
                                             [&](Finding&& finding) {
                                                 if (finding.level <= shown) {
                                                     context.out << FindingLine(finding) << '\n';
                                                     written = true;
                                                 }
                                             });
    context.out << (written ? "\n" : "") << SummaryText(check.summary);
    return check.summary.errors > 0 ? kFailure : kSuccess;
}

}  // namespace quillmark::cli
