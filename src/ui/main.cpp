#include <QApplication>
#include <QDir>
#include <QString>
#include <exception>

#include "application_identity.h"
#include "desktop.h"
#include "program_folder.h"
#include "startup/file_size_signal.h"
#include "tform1.h"
#include "ui_text.h"

namespace {

int RunProgram(QtDesktop& desktop) {
    SetApplicationIdentity();

    const std::filesystem::path folder = ProgramFolderForThisRun();
    // Work in the program folder, as when the program is started there: the help document
    // and the mail-merge data source are named without a folder.
    QDir::setCurrent(FromPath(folder));
    TForm1 form(folder, desktop, quillmark::SystemClock());
    form.CreateImportDialog();
    // A required file was missing: start-up has said so, and the window is never used.
    if (form.TerminateRequested()) {
        return 0;
    }
    form.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    quillmark::LetOversizedWritesFail();
    QApplication app(argc, argv);
    QtDesktop desktop;
    // Whatever escapes the window is shown and ends the run with status 1, never an abort.
    try {
        return RunProgram(desktop);
    } catch (const std::exception& error) {
        desktop.ShowMessage(nullptr, "Error", FromSystemText(error.what()), MessageIcon::Error);
    }
    return 1;
}
