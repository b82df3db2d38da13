#include "storage/file_owner.h"

#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_names.h"

namespace quillmark {

std::optional<std::string> OwnerChangeWarning(const std::filesystem::path& folder) {
    const uid_t self = ::geteuid();
    if (self == 0) {
        return std::nullopt;  // root gives every rewritten file its old owner back
    }
    std::string names;
    size_t count = 0;
    uid_t owner = self;
    for (const char* name : kStoredFiles) {
        struct stat info {};
        if (::stat((folder / name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid != self) {
            names += (names.empty() ? "" : ", ") + std::string(name);
            owner = info.st_uid;
            ++count;
        }
    }
    if (names.empty()) {
        return std::nullopt;
    }
    return names + " in " + folder.string() + (count == 1 ? " belongs" : " belong") + " to user " +
           std::to_string(owner) + ". A file Quillmark saves now becomes yours (user " +
           std::to_string(self) +
           ") with the same permissions, and its owner may lose access to it. To keep the "
           "files theirs, run Quillmark as that user.";
}

mode_t NewFileModeFrom(const std::filesystem::path& source) {
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0) {
        return kNewFileMode;
    }
    // Only who else may read is narrowed: the owner keeps rw-, or a read-only log would make
    // a read-only bad-records file that the next import may not replace.
    return kNewFileMode & (info.st_mode | S_IRUSR | S_IWUSR);
}

void GiveNewFileToFolderOwner(int fd, const std::filesystem::path& folder) {
    struct stat info {};
    if (::geteuid() != 0 || ::stat(folder.c_str(), &info) != 0 || info.st_uid == 0) {
        return;
    }
    (void)::fchown(fd, info.st_uid, info.st_gid);
}

}  // namespace quillmark
