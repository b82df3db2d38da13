#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_names.h"

namespace quillmark {

/// The files shipped with the program, which it reads from its program folder.
inline const std::vector<std::string>& ShippedFileNames() {
    static const std::vector<std::string> names = {
        kCtyFileName,  kDxccAdifFileName, kDxccEntitiesFileName,
        kTemplateFile, kHelpFile,         kHelpPagesFolder};
    return names;
}

/// Whether the program may keep the user's files in this folder: it exists, it is writable,
/// and it is not marked read-only.
bool IsWritableFolder(const std::filesystem::path& folder);

/// The program folder: the executable's folder when the user may write there (a build, or
/// a copy unpacked at home), where everything stays together. Otherwise (a system install)
/// the per-user folder, created when missing, where each shipped file that the user has no
/// copy of is linked to its installed place, so a user's own newer file takes precedence.
/// Throws FileError when the per-user folder cannot be made.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& installedDataFolder,
                                          const std::filesystem::path& userFolder);

}  // namespace quillmark
