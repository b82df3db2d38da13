#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_command.h"

namespace quillmark::cli {

/// What one in-process run of quillmark-cli gave.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

/// Runs quillmark-cli in-process with the folder as its default program folder.
inline CliRun RunCommand(const std::filesystem::path& folder,
                         const std::vector<std::string>& arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    int status = RunCli(arguments, folder, in, out, err, SystemClock());
    return {status, out.str(), err.str()};
}

}  // namespace quillmark::cli
