#pragma once

#include "award/granted_credits.h"
#include "cli_command.h"

namespace quillmark::cli {

/// The granted credits of the program folder; every damaged line of their file is reported
/// on standard error as a warning. Throws FileError when the file cannot be read.
GrantedCredits ReadGrantedCreditsReporting(const CliContext& context);

}  // namespace quillmark::cli
