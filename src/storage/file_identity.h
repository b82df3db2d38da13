#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark {

/// What tells one version of a file from another without reading it: its device, inode, size
/// and modification time. A file replaced through a rename, or written in place, gets another.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at the path, links followed where the process may follow them (see
/// ResolveTrustedPath); nothing when there is no file. Throws FileError when the path cannot be
/// looked at.
std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path);

/// The identity as one word-separated text ("none" for no file), to store and compare.
std::string IdentityText(const std::optional<FileIdentity>& identity);

}  // namespace quillmark
