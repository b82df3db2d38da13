#include "cli_program_data.h"

#include <ostream>

namespace quillmark::cli {

std::optional<Job> OpenJobReporting(const CliContext& context, const StartupNeeds& needs) {
    ProgramStart start = OpenProgramFolder(context.programFolder, needs);
    for (const StartupMessage& message : start.messages) {
        context.err << (message.kind == StartupMessageKind::Warning ? "warning: " : "")
                    << message.text << "\n";
    }
    if (start.mustEnd) {
        return std::nullopt;
    }
    return Job(context.programFolder, context.clock, std::move(start));
}

Job UnopenedJob(const CliContext& context) {
    return Job(context.programFolder, context.clock);
}

JobWarning WarningsTo(const CliContext& context) {
    return [&err = context.err](const std::string& text) { err << "warning: " << text << "\n"; };
}

}  // namespace quillmark::cli
