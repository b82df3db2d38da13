#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillmark {

/// One warning, before anything is written, when this run may not keep the owner of the
/// folder's stored files that another user owns: its rewrites would make them this user's.
/// Nothing when every such file is the running user's or the process may set any owner.
std::optional<std::string> OwnerChangeWarning(const std::filesystem::path& folder);

/// The permissions of a file the program makes anew: rw-r--r--.
inline constexpr mode_t kNewFileMode = 0644;

/// The permissions for a new file that holds lines of `source`: readable by no one the source
/// is not readable by, so that what its owner kept private stays private; the owner may always
/// read and write it. rw-r--r-- when the source cannot be looked at.
mode_t NewFileModeFrom(const std::filesystem::path& source);

/// Hands a file this run just made to the owner and group of its folder when the process runs
/// as root, so that a run with sudo leaves the user's folder holding only the user's files.
void GiveNewFileToFolderOwner(int fd, const std::filesystem::path& folder);

}  // namespace quillmark
