#pragma once

#include <optional>

#include "cli_command.h"
#include "startup/program_start.h"

namespace quillmark::cli {

/// Opens the program folder as the window's start-up does, but only for what the command
/// needs, printing every start-up message to standard error. Nothing when start-up says the
/// program must end (a busy folder, a missing or unreadable file): the reason is printed.
std::optional<ProgramStart> OpenFolderReporting(const CliContext& context,
                                                const StartupNeeds& needs);

}  // namespace quillmark::cli
