#include <cstdlib>
#include <iostream>

#include "cli_command.h"
#include "core/errors.h"
#include "core/program_folders.h"

namespace {

// The program folder defaults to the folder of the executable itself, or, for a read-only
// install, to the same per-user folder the window program uses.
std::filesystem::path DefaultProgramFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0, error);
    }
    const auto executableFolder = self.parent_path();
    std::filesystem::path userData;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        userData = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        userData = std::filesystem::path(home) / ".local" / "share";
    }
    try {
        return quillmark::ChooseProgramFolder(
            executableFolder, executableFolder.parent_path() / "share" / "quillmark",
            userData / "quillmark");
    } catch (const quillmark::FileError&) {
        return executableFolder;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Whatever escapes a command is said and ends the run with status 1, never an abort.
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        return quillmark::cli::RunCli(arguments, DefaultProgramFolder(argv[0]), std::cin, std::cout,
                                      std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "quillmark-cli: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quillmark-cli: unexpected failure\n";
    }
    return quillmark::cli::kFailure;
}
