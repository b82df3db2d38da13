#pragma once

#include <sys/types.h>

#include <filesystem>

namespace quillmark {

/// Whether this process follows a symbolic link owned by `owner`: only root's links and its
/// own. A run as root in a user's folder (or a run in another user's folder) is thereby never
/// led by a planted link to read, write or expose a file the link's owner could not reach.
bool MayFollowLinkOwnedBy(uid_t owner);

/// The path with every symbolic link in it resolved (relative ones from their own folder), each
/// checked with MayFollowLinkOwnedBy; free of links up to its first missing part, after which
/// the rest is kept as it stands, for a file still to be made. Throws FileError naming a link
/// that may not be followed, a loop of links, or a part that cannot be looked at.
std::filesystem::path ResolveTrustedPath(const std::filesystem::path& path);

}  // namespace quillmark
