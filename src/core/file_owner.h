#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmark {

/// One warning, before anything is written, when this run may not keep the owner of the
/// folder's stored files that another user owns: its rewrites would make them this user's.
/// Nothing when every such file is the running user's or the process may set any owner.
std::optional<std::string> OwnerChangeWarning(const std::filesystem::path& folder);

}  // namespace quillmark
