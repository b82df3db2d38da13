#include <ostream>

#include "award/envelope_plan.h"
#include "cli_command.h"
#include "cli_program_data.h"
#include "storage/set_aside_commands.h"

namespace quillmark::cli {

namespace {

constexpr const char* kSelectUsage =
    "usage: quillmark-cli [--dir FOLDER] select [--dry-run] | select --restore\n";

int Restore(const CliContext& context, Job& job) {
    const size_t before = job.groups.single.size();
    const GroupCommandResult result = RestoreSetAsideQsos(job.folder, job.groups);
    context.out << (job.groups.single.size() - before)
                << " QSOs brought back into the single-QSO list\n";
    if (result.Failed()) {
        context.err << "quillmark-cli: " << result.error << "\n";
        return kFailure;
    }
    return kSuccess;
}

int Select(const CliContext& context, Job& job, bool dryRun) {
    const GrantedCredits granted = job.LoadGrantedCredits(WarningsTo(context));
    CheckReferences references = job.References(&granted);
    const PendingSlots pending = job.LoadPendingSlots(references, WarningsTo(context));
    references.pending = &pending;
    const EnvelopePlan plan = PlanEnvelope(job.groups, references);
    context.out << EnvelopePlanText(plan);
    if (dryRun || plan.setAsideLines.empty()) {
        return kSuccess;
    }
    const GroupCommandResult result =
        SetAsideSingleQsos(job.folder, job.groups, plan.selection.setAside);
    if (result.Failed()) {
        context.err << "quillmark-cli: " << result.error << "\n";
        return kFailure;
    }
    context.out << plan.setAsideLines.size() << " QSOs set aside in "
                << SetAsideFilePath(context.programFolder).string() << "\n";
    return kSuccess;
}

}  // namespace

int RunSelect(const CliContext& context) {
    bool dryRun = false;
    bool restore = false;
    for (const std::string& argument : context.args) {
        if (argument == "--help" || argument == "-h") {
            context.out << kSelectUsage;
            return kSuccess;
        }
        bool& flag = argument == "--dry-run" ? dryRun : restore;
        if ((argument != "--dry-run" && argument != "--restore") || flag) {
            context.err << kSelectUsage;
            return kUsageError;
        }
        flag = true;
    }
    if (dryRun && restore) {
        context.err << kSelectUsage;
        return kUsageError;
    }
    std::optional<Job> job =
        OpenJobReporting(context, {.lock = !dryRun, .entities = !restore, .groups = true});
    if (!job) {
        return kFailure;
    }
    return restore ? Restore(context, *job) : Select(context, *job, dryRun);
}

}  // namespace quillmark::cli
