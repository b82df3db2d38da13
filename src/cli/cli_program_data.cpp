#include "cli_program_data.h"

#include <ostream>

namespace quillmark::cli {

std::optional<ProgramStart> OpenFolderReporting(const CliContext& context,
                                                const StartupNeeds& needs) {
    ProgramStart start = OpenProgramFolder(context.programFolder, needs);
    for (const StartupMessage& message : start.messages) {
        context.err << (message.kind == StartupMessageKind::Warning ? "warning: " : "")
                    << message.text << "\n";
    }
    if (start.mustEnd) {
        return std::nullopt;
    }
    return start;
}

}  // namespace quillmark::cli
