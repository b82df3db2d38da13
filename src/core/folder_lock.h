#pragma once

#include <filesystem>
#include <string>

#include "core/file_names.h"

namespace quillmark {

/// An advisory lock (flock) on the program folder's lock file, held while the object lives.
/// The kernel lets go of it when the process ends in any way, so a crash leaves no stale lock.
class FolderLock {
  public:
    enum class State {
        Held,           // this object holds the lock
        HeldElsewhere,  // another process (or another lock object) holds it
        NotNeeded,      // the lock file can be neither made nor opened: nothing can be written here
    };

    /// Tries to take the lock without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::NotNeeded;
};

/// The message for a folder whose lock another Quillmark program holds.
std::string FolderBusyText(const std::filesystem::path& folder);

}  // namespace quillmark
