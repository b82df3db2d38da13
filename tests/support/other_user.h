#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

namespace quillmark::test {

/// A user other than the one running the tests (nobody), as owner of planted links and of a
/// user's folder that root works in. Only root may give files to another user, so the tests
/// that need it skip elsewhere.
inline constexpr uid_t kOtherUser = 65534;

inline bool MayGiveFilesAway() {
    return ::geteuid() == 0;
}

/// Makes `link` a symbolic link to `target` owned by kOtherUser, as that user would plant it.
void PlantLinkOfOtherUser(const std::filesystem::path& target, const std::filesystem::path& link);

/// Gives a file or folder to kOtherUser (and its group), as a user's own folder is.
void GiveToOtherUser(const std::filesystem::path& path);

/// The owner of a file or folder, links not followed.
uid_t OwnerOf(const std::filesystem::path& path);

}  // namespace quillmark::test
