#include <unistd.h>
#include <iostream>

#include "cli_command.h"

namespace {

// The program folder defaults to the folder of the executable itself.
std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0);
    }
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return quillmark::cli::RunCli(arguments, ExecutableFolder(argv[0]), std::cin, std::cout,
                                  std::cerr);
}
