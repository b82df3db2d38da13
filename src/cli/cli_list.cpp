#include <ostream>

#include "cli_command.h"
#include "cli_program_data.h"

namespace quillmark::cli {

int RunList(const CliContext& context) {
    if (context.args.size() != 1 ||
        (context.args[0] != "single" && context.args[0] != "multiple")) {
        context.err << "usage: quillmark-cli [--dir FOLDER] list single|multiple\n";
        return kUsageError;
    }
    std::optional<Job> job = OpenJobReporting(context, {.groups = true});
    if (!job) {
        return kFailure;
    }
    GroupKind kind = context.args[0] == "single" ? GroupKind::Single : GroupKind::Multiple;
    job->groups.Of(kind).ForEach([&](const QsoLine& line) { context.out << line << "\n"; });
    return kSuccess;
}

}  // namespace quillmark::cli
