#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "core/errors.h"
#include "storage/file_owner.h"
#include "storage/text_file.h"
#include "storage/trusted_links.h"

namespace quillmark {
namespace {

constexpr size_t kBufferLimit = 1 << 16;
constexpr std::string_view kTemporaryMark = ".quillmark-";
constexpr size_t kTemporaryRandomLength = 6;  // what mkstemp puts in place of its XXXXXX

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
void CheckWritable(const std::filesystem::path& named, const std::filesystem::path& target) {
    if (IsMarkedReadOnly(target) || IsMarkedReadOnly(FolderOf(target))) {
        throw FileError(FileErrorText(named.string(), EACCES));
    }
}

// After a rename the folder itself must reach the disk, or a power cut can bring back the
// old file. A file system that cannot sync folders says EINVAL; that is no failure.
void SyncFolder(const std::filesystem::path& named, const std::filesystem::path& folder,
                const std::function<int(int)>& sync = ::fsync) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    int result = sync(fd);
    int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != EROFS) {
        throw FileError(FileErrorText(named.string(), error));
    }
}

// Gives the new file the old one's owner and group where the process may (start-up warns
// when it may not: see OwnerChangeWarning).
void KeepOwner(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0 || (made.st_uid == old.st_uid && made.st_gid == old.st_gid)) {
        return;
    }
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && made.st_gid != old.st_gid) {
        // A user may still hand the file to a group of theirs.
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
}

}  // namespace

std::filesystem::path ResolveWriteTarget(const std::filesystem::path& path) {
    const std::filesystem::path resolved = ResolveTrustedPath(path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ::lstat(resolved.c_str(), &info) != 0 && errno == ENOENT) {
        throw FileError(path.string() + ": the link points to " + resolved.string() +
                        ", which does not exist");
    }
    return resolved;
}

AtomicTextWriter::AtomicTextWriter(std::filesystem::path target, SyncFunction sync)
    : target_(std::move(target)), sync_(std::move(sync)) {
    if (target_ == kStandardOutputPath) {
        streaming_ = true;
        fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) {
            throw FileError(FileErrorText("standard output", errno));
        }
        return;
    }
    resolved_ = ResolveWriteTarget(target_);
    struct stat info {};
    const bool exists = ::stat(resolved_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        throw FileError(FileErrorText(target_.string(), EISDIR));
    }
    if (exists && !S_ISREG(info.st_mode)) {
        OpenStream();
    } else {
        OpenTemporaryFile();
    }
}

void AtomicTextWriter::OpenTemporaryFile() {
    CheckWritable(target_, resolved_);
    std::string pattern = (FolderOf(resolved_) / ("." + resolved_.filename().string() +
                                                  std::string(kTemporaryMark) + "XXXXXX"))
                              .string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        throw FileError(FileErrorText(target_.string(), errno));
    }
    tempPath_ = pattern;
    // Keep the permissions and the owner an existing file had, so that a run as root leaves
    // the user's files the user's; a new one gets the usual rw-r--r--.
    struct stat old {};
    if (::stat(resolved_.c_str(), &old) != 0) {
        ::fchmod(fd_, kNewFileMode);
        GiveNewFileToFolderOwner(fd_, FolderOf(resolved_));
        newFile_ = true;
        return;
    }
    KeepOwner(fd_, old);
    ::fchmod(fd_, old.st_mode & 07777);
}

// A FIFO or a device is written in place: replacing it would break whatever reads it.
void AtomicTextWriter::OpenStream() {
    streaming_ = true;
    // Without O_NONBLOCK a FIFO nobody reads would hang the open for ever.
    fd_ = ::open(resolved_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        throw FileError(FileErrorText(target_.string(), errno));
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

AtomicTextWriter::~AtomicTextWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
    }
}

void AtomicTextWriter::NoWiderThan(const std::filesystem::path& source) {
    if (newFile_ && fd_ >= 0) {
        ::fchmod(fd_, NewFileModeFrom(source));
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
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    throw FileError(FileErrorText(
        streaming_ && resolved_.empty() ? "standard output" : target_.string(), errnoValue));
}

void AtomicTextWriter::Commit() {
    if (fd_ < 0) {
        throw FileError(FileErrorText(target_.string(), EBADF));
    }
    Flush();
    if (streaming_) {
        int result = ::close(fd_);
        fd_ = -1;
        if (result != 0) {
            Fail(errno);
        }
        return;
    }
    if (sync_(fd_) != 0) {
        Fail(errno);
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        Fail(errno);
    }
    fd_ = -1;
    if (::rename(tempPath_.c_str(), resolved_.c_str()) != 0) {
        Fail(errno);
    }
    tempPath_.clear();
    SyncFolder(target_, FolderOf(resolved_), sync_);
}

void AppendToFile(const std::filesystem::path& target, std::string_view bytes,
                  const std::filesystem::path& madeFrom) {
    const std::filesystem::path resolved = ResolveWriteTarget(target);
    CheckWritable(target, resolved);
    int fd = ::open(resolved.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        const mode_t mode = madeFrom.empty() ? kNewFileMode : NewFileModeFrom(madeFrom);
        fd = ::open(resolved.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        created = fd >= 0;
        if (created) {
            ::fchmod(fd, mode);  // as the writer makes a new file, whatever the umask
            GiveNewFileToFolderOwner(fd, FolderOf(resolved));
        }
    }
    if (fd < 0) {
        throw FileError(FileErrorText(target.string(), errno));
    }
    off_t oldLength = ::lseek(fd, 0, SEEK_END);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        int error = errno;
        // A file made for this write goes again; an old one is cut back to its old end.
        if (created) {
            ::unlink(resolved.c_str());
        } else if (oldLength >= 0 && ::ftruncate(fd, oldLength) != 0) {
            error = errno;
        }
        ::close(fd);
        throw FileError(FileErrorText(target.string(), error));
    }
    if (::close(fd) != 0) {
        throw FileError(FileErrorText(target.string(), errno));
    }
    if (created) {
        SyncFolder(target, FolderOf(resolved));
    }
}

bool IsWriterTemporaryName(std::string_view fileName) {
    const size_t tail = kTemporaryMark.size() + kTemporaryRandomLength;
    if (fileName.size() < 2 + tail || fileName.front() != '.') {
        return false;
    }
    const std::string_view mark = fileName.substr(fileName.size() - tail, kTemporaryMark.size());
    if (mark != kTemporaryMark) {
        return false;
    }
    for (char c : fileName.substr(fileName.size() - kTemporaryRandomLength)) {
        bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

namespace {

// The writer's leftovers in a folder; with a prefix, only those of the file it names.
size_t RemoveLeftoversNamed(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    size_t removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const auto& entry = *entries;
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        if (IsWriterTemporaryName(name) && name.starts_with(prefix) &&
            entry.symlink_status(kindError).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(entry.path(), kindError)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder) {
    return RemoveLeftoversNamed(folder, {});
}

size_t RemoveLeftoverTemporaryFilesOf(const std::filesystem::path& target) {
    try {
        const std::filesystem::path resolved = ResolveWriteTarget(target);
        return RemoveLeftoversNamed(
            FolderOf(resolved), "." + resolved.filename().string() + std::string(kTemporaryMark));
    } catch (const FileError&) {
        return 0;  // a broken link: its own write will say so
    }
}

}  // namespace quillmark
