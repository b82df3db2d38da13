#include "support/other_user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace quillmark::test {

void PlantLinkOfOtherUser(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::filesystem::create_symlink(target, link);
    if (::lchown(link.c_str(), kOtherUser, kOtherUser) != 0) {
        throw std::runtime_error("cannot give the link " + link.string() + " away");
    }
}

void GiveToOtherUser(const std::filesystem::path& path) {
    if (::lchown(path.c_str(), kOtherUser, kOtherUser) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " away");
    }
}

uid_t OwnerOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        throw std::runtime_error("cannot look at " + path.string());
    }
    return info.st_uid;
}

}  // namespace quillmark::test
