#include "core/text_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "core/errors.h"

namespace quillmark {

std::string ReadWholeFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw FileError(FileErrorText(path.string(), EISDIR));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(FileErrorText(path.string(), errno ? errno : ENOENT));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw FileError(FileErrorText(path.string(), EIO));
    }
    return std::move(text).str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(text, start, end - start);
        start = next;
    }
    return lines;
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& path) {
    return SplitLines(ReadWholeFile(path));
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return true;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return false;
    }
    throw FileError(FileErrorText(path.string(), errno));
}

bool IsMarkedReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace quillmark
