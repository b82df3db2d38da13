#pragma once

#include <string_view>

#include "cli_command.h"

namespace quillmark::cli {

/// "progress --awards": where each award stands, granted, after the pending applications and
/// if this application is granted, with the next endorsement step and the slots it lacks.
int RunAwardStandings(const CliContext& context);

/// "progress --needed AWARD [--csv]": the current entities the award still needs, as text or
/// as comma-separated values. An award nobody gives is a usage error naming the awards.
int RunNeededEntities(const CliContext& context, std::string_view awardName, bool csv);

}  // namespace quillmark::cli
