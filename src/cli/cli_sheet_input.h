#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli_command.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

/// How one sheet subcommand reads its arguments.
struct SheetArguments {
    const char* usage;         // printed for --help and for a usage error
    bool takesOut;             // whether --out FILE is required
    const char* emptyMessage;  // the refusal when there are no rows; nullptr: no rows is fine
};

/// What every sheet subcommand works on: the rows of both groups and the sheet callsign.
struct SheetInput {
    SheetRowList rows;
    std::string callsign;
    std::filesystem::path out;  // --out FILE, where the command takes one
};

/// Reads `[--call CALL]` (and `--out FILE`), loads the groups and builds the rows. Without
/// --call the stored callsign serves, as Cancel in the prompt would; either is upper-cased as
/// the prompt's answer is. Otherwise prints why and sets the exit status: --help, a usage
/// error, unreadable groups, or no rows where the output needs some.
std::optional<SheetInput> ReadSheetInput(const CliContext& context, const SheetArguments& arguments,
                                         int& status);

}  // namespace quillmark::cli
