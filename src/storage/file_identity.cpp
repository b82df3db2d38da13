/*
 * Turns the result of one stat call into a comparable value and that value into text. A missing
 * file stays a value of its own through both steps.
 */
#include "storage/file_identity.h"

#include <sys/stat.h>
#include <cerrno>

#include "core/errors.h"
#include "storage/trusted_links.h"

namespace quillmark {

std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(ResolveTrustedPath(path).c_str(), &info) != 0) {
        // Only ENOENT means "no file"; a denied folder (EACCES), for one, throws, so it cannot
        // pass for a missing file.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw FileError(FileErrorText(path.string(), errno));
    }
    return FileIdentity{
        static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
        static_cast<unsigned long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
        static_cast<long long>(info.st_mtim.tv_nsec)};
}

std::string IdentityText(const std::optional<FileIdentity>& identity) {
    if (!identity) {
        return "none";
    }
    // Device 5, inode 12, size 300, time 1700000000 s and 7 ns give "5 12 300 1700000000 7".
    return std::to_string(identity->device) + " " + std::to_string(identity->inode) + " " +
           std::to_string(identity->size) + " " + std::to_string(identity->modifiedSeconds) + " " +
           std::to_string(identity->modifiedNanoseconds);
}

}  // namespace quillmark
