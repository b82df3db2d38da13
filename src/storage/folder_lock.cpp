#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

#include "storage/file_owner.h"
#include "storage/program_folders.h"
#include "storage/text_file.h"

namespace quillmark {
namespace {

enum class Outcome { Locked, Busy, Failed };

Outcome LockWithoutWaiting(int fd, int& failure) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return Outcome::Locked;
    }
    failure = errno;
    return errno == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
}

// The lock file is opened without following a link and only when it is a plain file: a
// dangling link must not create a file elsewhere, and a FIFO must not block the start.
int OpenLockFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFolderLockFile;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    // A folder marked read-only gets no new file, not even from root.
    if (!IsMarkedReadOnly(folder)) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    }
    if (fd < 0) {
        // A lock file someone else made read-only still locks; flock needs no write access.
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd >= 0 && info.st_uid == 0) {
        GiveNewFileToFolderOwner(fd, folder);  // made by a run with sudo: the user's, as before
    }
    return fd;
}

// After locking, the file must still be the one at its name, or the lock guards nothing.
bool StillAtItsName(int fd, const std::filesystem::path& folder) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat((folder / kFolderLockFile).c_str(), &named) == 0 &&
           S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    bool locked = false;
    // A folder that cannot be opened (one its user may write but not list) cannot be locked
    // itself; the lock file alone would let a second writer in once someone deletes it.
    bool fileMayGuard = false;
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        failure_ = errno;
    } else {
        switch (LockWithoutWaiting(folderFd_, failure_)) {
            case Outcome::Locked:
                locked = true;
                break;
            case Outcome::Busy:
                Release();
                state_ = State::HeldElsewhere;
                return;
            case Outcome::Failed:  // a file system that cannot lock folders: the file may do
                ::close(folderFd_);
                folderFd_ = -1;
                fileMayGuard = true;
                break;
        }
    }
    fileFd_ = OpenLockFile(folder);
    if (fileFd_ >= 0) {
        int fileFailure = 0;
        switch (LockWithoutWaiting(fileFd_, fileFailure)) {
            case Outcome::Locked:
                locked = locked || (fileMayGuard && StillAtItsName(fileFd_, folder));
                break;
            case Outcome::Busy:
                Release();
                state_ = State::HeldElsewhere;
                return;
            case Outcome::Failed:
                break;
        }
    }
    if (locked) {
        failure_ = 0;
        state_ = State::Held;
        return;
    }
    Release();
    state_ = IsWritableFolder(folder) ? State::Unavailable : State::NotNeeded;
    if (state_ == State::NotNeeded) {
        failure_ = 0;
    } else if (failure_ == 0) {
        failure_ = ENOLCK;
    }
}

void FolderLock::Release() {
    for (int* fd : {&folderFd_, &fileFd_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)),
      fileFd_(std::exchange(other.fileFd_, -1)),
      state_(other.state_),
      failure_(other.failure_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        folderFd_ = std::exchange(other.folderFd_, -1);
        fileFd_ = std::exchange(other.fileFd_, -1);
        state_ = other.state_;
        failure_ = other.failure_;
    }
    return *this;
}

std::string FolderBusyText(const std::filesystem::path& folder) {
    return "Quillmark is already running with the files in the folder " + folder.string() +
           ".\nAnother Quillmark program is using them; close it and try again.";
}

std::string FolderUnlockableText(const std::filesystem::path& folder, int failure) {
    return "Quillmark could not lock the folder " + folder.string() + ": " +
           std::strerror(failure) +
           ".\nWithout the lock another Quillmark program could change the same files at the "
           "same time, so nothing was changed. Make sure you may read the folder and that it "
           "is on a disk that supports locking, then try again.";
}

}  // namespace quillmark
