#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_names.h"

namespace quillmark {

/// The files shipped with the program, which it reads from its program folder.
inline const std::vector<std::string>& ShippedFileNames() {
    static const std::vector<std::string> names = {
        kCtyFileName,  kDxccAdifFileName, kDxccEntitiesFileName, kAwardStepsFileName,
        kTemplateFile, kHelpFile,         kHelpPagesFolder};
    return names;
}

/// Whether the program may keep the user's files in this folder: it exists, it is writable,
/// and it is not marked read-only.
bool IsWritableFolder(const std::filesystem::path& folder);

/// The per-user folder for the program's files: $XDG_DATA_HOME/quillmark when that is an
/// absolute path (a relative one is ignored, as the XDG rules say), else
/// $HOME/.local/share/quillmark; nothing when HOME is unset, empty or relative. Either
/// variable may be null.
std::optional<std::filesystem::path> UserProgramFolder(const char* xdgDataHome, const char* home);

/// The program folder: the executable's folder when the user may write there (a build, or
/// a copy unpacked at home), where everything stays together. Otherwise (a system install)
/// the per-user folder, created when missing, where each shipped file that the user has no
/// copy of is linked to its installed place, so a user's own newer file takes precedence.
/// Throws FileError when the per-user folder cannot be made, or is needed and there is none
/// (HOME unset): the files are never put in whatever folder the program was started from.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& installedDataFolder,
                                          const std::optional<std::filesystem::path>& userFolder);

}  // namespace quillmark
