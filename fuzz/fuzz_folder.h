#pragma once

// The fuzz targets' scratch folder lives in shared memory: the writers sync every file,
// which a disk makes slow.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quillmark::fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = "/dev/shm/quillmark-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// Writes bytes as the whole content of a file in the scratch folder and gives its path.
inline std::filesystem::path WriteFile(std::string_view name, std::string_view bytes) {
    auto path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

/// Cuts the input at its first NUL byte: the part before, and the rest after it.
inline std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view input) {
    size_t nul = input.find('\0');
    if (nul == std::string_view::npos) {
        return {input, {}};
    }
    return {input.substr(0, nul), input.substr(nul + 1)};
}

/// Stops the run when a property the program promises does not hold.
#define QUILLMARK_FUZZ_CHECK(condition) \
    do {                                \
        if (!(condition)) {             \
            std::abort();               \
        }                               \
    } while (false)

}  // namespace quillmark::fuzz
