#pragma once

#include <cstdlib>
#include <filesystem>

namespace quillmark::bench {

/// The program folder of the build (bench/../bin), or QUILLMARK_DIR when it is set.
inline std::filesystem::path ProgramFolder() {
    if (const char* folder = std::getenv("QUILLMARK_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

}  // namespace quillmark::bench
