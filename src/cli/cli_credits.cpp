#include <ostream>

#include "award/granted_credits_update.h"
#include "cli_applications.h"
#include "cli_command.h"
#include "cli_program_data.h"

namespace quillmark::cli {

namespace {

constexpr const char* kCreditsUsage =
    "usage: quillmark-cli [--dir FOLDER] credits import FILE | credits clear | credits list\n";

int ImportCredits(const CliContext& context, const std::string& source) {
    // The granted-credits file is written: no other Quillmark program may write the folder.
    std::optional<Job> job = OpenJobReporting(context, {.lock = true, .entities = true});
    if (!job) {
        return kFailure;
    }
    const GrantedImport import = ImportGrantedCredits(source, job->entities);
    const GrantedCreditsUpdate update = StoreImportedCredits(context.programFolder, import, source);
    (update.stored ? context.out : context.err) << update.report << "\n";
    if (update.stored) {
        ReportApplicationsBefore(context, *job, import.credits);
    }
    return update.stored ? kSuccess : kFailure;
}

int ClearCredits(const CliContext& context) {
    std::optional<Job> job = OpenJobReporting(context, {.lock = true});
    if (!job) {
        return kFailure;
    }
    WriteGrantedCredits(context.programFolder, GrantedCredits());
    context.out << "The granted credits are cleared.\n";
    return kSuccess;
}

int ListCredits(const CliContext& context) {
    for (const GrantedSlot& slot :
         UnopenedJob(context).LoadGrantedCredits(WarningsTo(context)).Slots()) {
        context.out << GrantedSlotLine(slot) << "\n";
    }
    return kSuccess;
}

}  // namespace

int RunCredits(const CliContext& context) {
    const std::vector<std::string>& args = context.args;
    if (args.size() == 2 && args[0] == "import") {
        return ImportCredits(context, args[1]);
    }
    if (args.size() == 1 && args[0] == "clear") {
        return ClearCredits(context);
    }
    if (args.size() == 1 && args[0] == "list") {
        return ListCredits(context);
    }
    context.err << kCreditsUsage;
    return kUsageError;
}

}  // namespace quillmark::cli
