#include "program_folder.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "core/program_folders.h"

std::filesystem::path ProgramFolderForThisRun() {
    const std::filesystem::path executableFolder =
        QCoreApplication::applicationDirPath().toStdString();
    // An install puts the programs in <prefix>/bin and their data in <prefix>/share/quillmark.
    const auto installedData = executableFolder.parent_path() / "share" / "quillmark";
    const std::filesystem::path userFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    return quillmark::ChooseProgramFolder(executableFolder, installedData, userFolder);
}
