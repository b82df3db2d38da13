#pragma once

#include <optional>

#include "cli_command.h"
#include "job/job.h"

namespace quillmark::cli {

/// Opens the program folder as the window's start-up does, but only for what the command
/// needs, printing every start-up message to standard error. Nothing when start-up says the
/// program must end (a busy folder, a missing or unreadable file): the reason is printed.
std::optional<Job> OpenJobReporting(const CliContext& context, const StartupNeeds& needs);

/// A job of the program folder with nothing read, for a command that reads one file only.
Job UnopenedJob(const CliContext& context);

/// Prints a reader's warning on standard error.
JobWarning WarningsTo(const CliContext& context);

}  // namespace quillmark::cli
