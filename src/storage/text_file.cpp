#include "storage/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "core/errors.h"
#include "storage/trusted_links.h"

namespace quillmark {

int OpenRegularFile(const std::filesystem::path& path) {
    // O_NONBLOCK: opening a FIFO nobody writes would otherwise wait for ever. O_NOFOLLOW: the
    // links were checked on the way, and none may have been put in since.
    int fd =
        ::open(ResolveTrustedPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        throw FileError(FileErrorText(path.string(), errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        throw FileError(FileErrorText(path.string(), error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(S_ISDIR(info.st_mode)
                            ? FileErrorText(path.string(), EISDIR)
                            : path.string() +
                                  ": not a regular file (a pipe or a device); Quillmark reads "
                                  "only ordinary files");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    const int fd = OpenRegularFile(path);
    std::string text;
    // Room for the whole file at once: growing chunk by chunk copies a large log again and again.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        text.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            int error = errno;
            ::close(fd);
            throw FileError(FileErrorText(path.string(), error));
        }
    }
    ::close(fd);
    return text;
}

void ForEachFileLine(const std::filesystem::path& path,
                     const std::function<void(std::string_view)>& f) {
    const int fd = OpenRegularFile(path);
    std::string carry;  // the start of a line that the next block goes on with
    std::string block(size_t{1} << 16, '\0');
    const auto line = [&f](std::string_view text) { ForEachLineBetweenLineFeeds(text, f); };
    try {
        for (;;) {
            const ssize_t got = ::read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                throw FileError(FileErrorText(path.string(), errno));
            }
            if (got == 0) {
                break;
            }
            std::string_view rest(block.data(), static_cast<size_t>(got));
            for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
                if (carry.empty()) {
                    line(rest.substr(0, end));
                } else {
                    carry.append(rest.substr(0, end));
                    line(carry);
                    carry.clear();
                }
                rest.remove_prefix(end + 1);
            }
            carry.append(rest);
        }
        if (!carry.empty()) {
            line(carry);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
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
