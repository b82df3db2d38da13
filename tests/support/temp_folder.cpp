#include "support/temp_folder.h"

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quillmark::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-test-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        ::chmod(it->path().c_str(), 0755);
    }
    ::chmod(path_.c_str(), 0755);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
    auto file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::string TempFolder::Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        ::chmod(path.c_str(), info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    }
}

std::filesystem::path SourceDataFolder() {
    return std::filesystem::path(QUILLMARK_SOURCE_DIR) / "data";
}
std::filesystem::path BuiltProgramFolder() {
    return QUILLMARK_PROGRAM_DIR;
}

std::filesystem::path RealDataFolder() {
    return std::filesystem::path(QUILLMARK_SOURCE_DIR) / "tests" / "data" / "realdata";
}

}  // namespace quillmark::test
