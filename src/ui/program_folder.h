#pragma once

#include <QString>
#include <filesystem>

/// The program folder of this run: beside the executable when that folder is writable,
/// otherwise the per-user data folder, with the installed data files linked in.
/// Throws quillmark::FileError when the per-user folder cannot be made.
std::filesystem::path ProgramFolderForThisRun();
