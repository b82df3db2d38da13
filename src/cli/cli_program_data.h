#pragma once

#include <optional>

#include "cli_command.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"

namespace quillmark::cli {

/// Loads both groups from the program folder as the window's start-up does, printing what
/// loading reports to standard error. Nothing when the files cannot be read (said on stderr).
std::optional<QsoGroups> LoadGroupsReporting(const CliContext& context);

/// Loads the entity table from cty.dat and dxcc_adif.tnv, printing its warnings to standard
/// error. Nothing when a file is missing or unreadable (its message said on stderr).
std::optional<EntityLoadResult> LoadEntitiesReporting(const CliContext& context);

}  // namespace quillmark::cli
