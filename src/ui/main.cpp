#include <QApplication>
#include <QString>
#include <exception>

#include "desktop.h"
#include "program_folder.h"
#include "tform1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The name picks the per-user folder of a read-only install; the title is what users see.
    QApplication::setApplicationName("quillmark");
    QApplication::setApplicationDisplayName("Quillmark Record Sheet");

    QtDesktop desktop;
    std::filesystem::path folder;
    try {
        folder = ProgramFolderForThisRun();
    } catch (const std::exception& error) {
        desktop.ShowMessage(nullptr, "Error", QString::fromLocal8Bit(error.what()),
                            MessageIcon::Error);
        return 1;
    }
    TForm1 form(folder, desktop);
    form.CreateImportDialog();
    // A required file was missing: start-up has said so, and the window is never used.
    if (form.TerminateRequested()) {
        return 0;
    }
    form.show();
    return QApplication::exec();
}
