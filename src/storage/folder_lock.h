#pragma once

#include <filesystem>
#include <string>

#include "storage/file_names.h"

namespace quillmark {

/// An advisory lock (flock) on the program folder, held while the object lives. The folder
/// itself is locked, so deleting or replacing "quillmark.lock" cannot let a second writer in;
/// the lock file is locked as well, for older versions that lock only that. The kernel lets go
/// of both when the process ends in any way, so a crash leaves no stale lock.
class FolderLock {
  public:
    enum class State {
        Held,           // this object holds the lock
        HeldElsewhere,  // another process (or another lock object) holds it
        NotNeeded,      // the folder cannot be written: there is nothing to guard
        Unavailable,    // the folder can be written but no lock could be taken: do not write
    };

    /// Tries to take the lock without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    /// Why the lock is Unavailable (an errno value); 0 otherwise.
    int failure() const { return failure_; }

  private:
    void Release();

    int folderFd_ = -1;
    int fileFd_ = -1;
    State state_ = State::NotNeeded;
    int failure_ = 0;
};

/// The message for a folder whose lock another Quillmark program holds.
std::string FolderBusyText(const std::filesystem::path& folder);

/// The message for a writable folder that could not be locked: why, and what to do.
std::string FolderUnlockableText(const std::filesystem::path& folder, int failure);

}  // namespace quillmark
