#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "cli_command.h"
#include "core/errors.h"
#include "descriptor_buffer.h"
#include "startup/file_size_signal.h"
#include "storage/program_folders.h"

namespace {

// The program folder defaults to the folder of the executable itself, or, for a read-only
// install, to the same per-user folder the window program uses. Throws FileError when there
// is none.
std::filesystem::path DefaultProgramFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0, error);
    }
    const auto executableFolder = self.parent_path();
    return quillmark::ChooseProgramFolder(
        executableFolder, executableFolder.parent_path() / "share" / "quillmark",
        quillmark::UserProgramFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

// Without a folder of its own a run may still name one with --dir.
bool NamesItsFolder(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--dir") != arguments.end();
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    quillmark::LetOversizedWritesFail();
    // Whatever escapes a command is said and ends the run with status 1, never an abort.
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        std::filesystem::path folder;
        try {
            folder = DefaultProgramFolder(argv[0]);
        } catch (const quillmark::FileError& error) {
            if (!NamesItsFolder(arguments)) {
                throw quillmark::FileError(std::string(error.what()) +
                                           " Or name the folder with --dir.");
            }
        }
        // Standard output through a buffer that keeps why a write failed, for the message.
        quillmark::cli::DescriptorBuffer outBuffer(STDOUT_FILENO);
        std::ostream out(&outBuffer);
        return quillmark::cli::RunCli(arguments, folder, std::cin, out, std::cerr,
                                      quillmark::SystemClock());
    } catch (const std::exception& error) {
        std::cerr << "quillmark-cli: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quillmark-cli: unexpected failure\n";
    }
    return quillmark::cli::kFailure;
}
