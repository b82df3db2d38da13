#include <QApplication>
#include <QCoreApplication>
#include <filesystem>

#include "desktop.h"
#include "tform1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmark Record Sheet");
    QApplication::setApplicationDisplayName("Quillmark Record Sheet");

    // Data and group files lie beside the program.
    std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    QtDesktop desktop;
    TForm1 form(folder, desktop);
    if (form.TerminateRequested()) {
        return 0;
    }
    form.show();
    return QApplication::exec();
}
