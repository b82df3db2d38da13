/*
 * Settles which folder the program works in. The executable's folder is taken when it can be
 * written; otherwise the caller's fallback, a path such as UserProgramFolder builds, is created
 * and given links to the installed shipped files.
 */
#include "storage/program_folders.h"

#include <unistd.h>

#include "core/errors.h"
#include "storage/text_file.h"

namespace quillmark {

bool IsWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // access grants root writing whatever the mode bits say, so the read-only mark is checked
    // separately.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0 &&
           !IsMarkedReadOnly(folder);
}

std::optional<std::filesystem::path> UserProgramFolder(const char* xdgDataHome, const char* home) {
    // A relative or empty value counts as unset, so the folder never depends on the working
    // directory.
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "quillmark";
    }
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local" / "share" / "quillmark";
    }
    return std::nullopt;
}

std::filesystem::path ChooseProgramFolder(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& installedDataFolder,
                                          const std::optional<std::filesystem::path>& ownFolder) {
    if (IsWritableFolder(executableFolder)) {
        return executableFolder;
    }
    if (!ownFolder || ownFolder->empty()) {
        throw FileError(
            "HOME is not set, so Quillmark has no folder of yours to keep its files in. Set HOME "
            "(or XDG_DATA_HOME to an absolute path).");
    }
    const std::filesystem::path& userFolder = *ownFolder;
    std::error_code error;
    // A folder that already exists is no error here, so later runs pass through too.
    std::filesystem::create_directories(userFolder, error);
    if (error) {
        throw FileError(FileErrorText(userFolder.string(), error.value()));
    }
    for (const auto& name : ShippedFileNames()) {
        const auto installed = installedDataFolder / name;
        const auto own = userFolder / name;
        // A link left by an earlier version whose target is gone is replaced; a real file
        // of the user's is never touched.
        bool ownExists = std::filesystem::exists(own, error);
        // exists follows links and is_symlink does not: a dangling link gives false, then true.
        bool isLink = std::filesystem::is_symlink(own, error);
        if (ownExists || !std::filesystem::exists(installed, error)) {
            continue;
        }
        if (isLink) {
            // create_symlink fails on a name already taken, so the dangling link has to go first.
            std::filesystem::remove(own, error);
        }
        std::filesystem::create_symlink(installed, own, error);
    }
    return userFolder;
}

}  // namespace quillmark
