#pragma once

#include "cli_command.h"

namespace quillmark::cli {

/// "progress --awards": where each award stands, granted, after the pending applications and
/// if this application is granted, with the next endorsement step and the slots it lacks.
int RunAwardStandings(const CliContext& context);

}  // namespace quillmark::cli
