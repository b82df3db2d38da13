#include "program_folder.h"

#include <QCoreApplication>
#include <cstdlib>

#include "storage/program_folders.h"

std::filesystem::path ProgramFolderBeside(const std::filesystem::path& executableFolder) {
    // An install puts the programs in <prefix>/bin and their data in <prefix>/share/quillmark.
    // The per-user folder follows the command line's rules, never Qt's fallbacks: without
    // HOME those would put the files under / or in the folder the program was started from.
    return quillmark::ChooseProgramFolder(
        executableFolder, executableFolder.parent_path() / "share" / "quillmark",
        quillmark::UserProgramFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::filesystem::path ProgramFolderForThisRun() {
    return ProgramFolderBeside(QCoreApplication::applicationDirPath().toStdString());
}
