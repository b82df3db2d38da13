#include "storage/trusted_links.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <deque>
#include <string>

#include "core/errors.h"

namespace quillmark {
namespace {

constexpr int kMaxLinkHops = 40;  // the kernel's own limit for a path

std::string RefusedLinkText(const std::filesystem::path& link, uid_t owner) {
    return link.string() + ": a symbolic link owned by user " + std::to_string(owner) +
           ". Quillmark running as user " + std::to_string(::geteuid()) +
           " follows only its own links and root's, so that nobody can lead it to a file they "
           "may not read or write. Replace the link by the file itself, or run Quillmark as the "
           "link's owner.";
}

void AppendParts(std::deque<std::filesystem::path>& parts, const std::filesystem::path& path,
                 bool atFront) {
    std::deque<std::filesystem::path> own;
    for (const auto& part : path.relative_path()) {
        if (!part.empty() && part != ".") {
            own.push_back(part);
        }
    }
    if (atFront) {
        parts.insert(parts.begin(), own.begin(), own.end());
    } else {
        parts.insert(parts.end(), own.begin(), own.end());
    }
}

void StepUp(std::filesystem::path& resolved) {
    if (resolved.empty() || resolved.filename() == "..") {
        resolved /= "..";
    } else if (resolved.has_relative_path()) {
        resolved = resolved.parent_path();
    }
}

}  // namespace

bool MayFollowLinkOwnedBy(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

std::filesystem::path ResolveTrustedPath(const std::filesystem::path& path) {
    std::filesystem::path resolved = path.root_path();
    std::deque<std::filesystem::path> parts;
    AppendParts(parts, path, false);
    int hops = 0;
    while (!parts.empty()) {
        const std::filesystem::path part = std::move(parts.front());
        parts.pop_front();
        if (part == "..") {
            StepUp(resolved);
            continue;
        }
        const std::filesystem::path candidate = resolved / part;
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                throw FileError(FileErrorText(candidate.string(), errno));
            }
            resolved = candidate;
            for (const auto& rest : parts) {
                resolved /= rest;
            }
            return resolved;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = candidate;
            continue;
        }
        if (!MayFollowLinkOwnedBy(info.st_uid)) {
            throw FileError(RefusedLinkText(candidate, info.st_uid));
        }
        if (++hops > kMaxLinkHops) {
            throw FileError(FileErrorText(path.string(), ELOOP));
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(candidate, error);
        if (error) {
            throw FileError(FileErrorText(candidate.string(), error.value()));
        }
        if (target.is_absolute()) {
            resolved = target.root_path();
        }
        AppendParts(parts, target, true);
    }
    return resolved.empty() ? std::filesystem::path(".") : resolved;
}

}  // namespace quillmark
