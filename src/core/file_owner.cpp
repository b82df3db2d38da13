#include "core/file_owner.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_names.h"

namespace quillmark {

std::optional<std::string> OwnerChangeWarning(const std::filesystem::path& folder) {
    const uid_t self = ::geteuid();
    if (self == 0) {
        return std::nullopt;  // root gives every rewritten file its old owner back
    }
    std::string names;
    size_t count = 0;
    uid_t owner = self;
    for (const char* name :
         {kSingleGroupFile, kMultipleGroupFile, kSettingsFile, kGrantedCreditsFile}) {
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

}  // namespace quillmark
