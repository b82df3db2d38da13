#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "core/errors.h"
#include "core/text_file.h"

namespace quillmark {
namespace {

constexpr size_t kBufferLimit = 1 << 16;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A read-only file or folder refuses writes as the Windows attribute would, even for root.
void CheckWritable(const std::filesystem::path& target) {
    if (IsMarkedReadOnly(target) || IsMarkedReadOnly(FolderOf(target))) {
        throw FileError(FileErrorText(target.string(), EACCES));
    }
}

}  // namespace

AtomicTextWriter::AtomicTextWriter(std::filesystem::path target) : target_(std::move(target)) {
    CheckWritable(target_);
    std::string pattern =
        (FolderOf(target_) / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        throw FileError(FileErrorText(target_.string(), errno));
    }
    tempPath_ = pattern;
    // Keep the permissions an existing file had; a new one gets the usual rw-r--r--.
    struct stat old {};
    mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd_, mode);
}

AtomicTextWriter::~AtomicTextWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
    }
}

void AtomicTextWriter::Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferLimit) {
        Flush();
    }
}

void AtomicTextWriter::WriteLine(std::string_view line) {
    buffer_.append(line);
    buffer_.append(kLineEnd);
    if (buffer_.size() >= kBufferLimit) {
        Flush();
    }
}

void AtomicTextWriter::Flush() {
    if (!WriteAll(fd_, buffer_)) {
        Fail(errno);
    }
    buffer_.clear();
}

void AtomicTextWriter::Fail(int errnoValue) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
    throw FileError(FileErrorText(target_.string(), errnoValue));
}

void AtomicTextWriter::Commit() {
    if (fd_ < 0) {
        throw FileError(FileErrorText(target_.string(), EBADF));
    }
    Flush();
    if (::fsync(fd_) != 0) {
        Fail(errno);
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        Fail(errno);
    }
    fd_ = -1;
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        int error = errno;
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        throw FileError(FileErrorText(target_.string(), error));
    }
    tempPath_.clear();
}

void AppendToFile(const std::filesystem::path& target, std::string_view bytes) {
    CheckWritable(target);
    int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0) {
        throw FileError(FileErrorText(target.string(), errno));
    }
    off_t oldLength = ::lseek(fd, 0, SEEK_END);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        int error = errno;
        // A file made for this write goes again; an old one is cut back to its old end.
        if (created) {
            ::unlink(target.c_str());
        } else if (oldLength >= 0 && ::ftruncate(fd, oldLength) != 0) {
            error = errno;
        }
        ::close(fd);
        throw FileError(FileErrorText(target.string(), error));
    }
    if (::close(fd) != 0) {
        throw FileError(FileErrorText(target.string(), errno));
    }
}

}  // namespace quillmark
