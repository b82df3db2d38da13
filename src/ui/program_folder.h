#pragma once

#include <filesystem>

/// The program folder of a program in this executable folder: that folder when it is
/// writable, otherwise the per-user data folder (as the command line finds it), with the
/// installed data files linked in. Throws quillmark::FileError when the per-user folder
/// cannot be made, or is needed and HOME is unset.
std::filesystem::path ProgramFolderBeside(const std::filesystem::path& executableFolder);

/// The program folder of this run, beside this program's executable.
std::filesystem::path ProgramFolderForThisRun();
