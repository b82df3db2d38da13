#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli_command.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

/// What the mail-merge subcommands work on: the rows of both groups and the sheet callsign.
struct MergeInput {
    SheetRowList rows;
    std::string callsign;
    std::optional<std::filesystem::path> out;  // --out FILE, where the command takes one
};

/// Reads `[--call CALL]` (and `--out FILE` when `takesOut`), loads the groups and builds the
/// rows. Without --call the stored callsign serves, as Cancel in the prompt would. Prints what
/// goes wrong and gives the exit status instead: usage error, unreadable groups, or no rows.
std::optional<MergeInput> ReadMergeInput(const CliContext& context, bool takesOut,
                                         const char* usage, int& status);

}  // namespace quillmark::cli
