#include "application_identity.h"

#include <QApplication>
#include <QIcon>

void SetApplicationIdentity() {
    QApplication::setApplicationName("quillmark");
    QGuiApplication::setDesktopFileName("quillmark");
    QApplication::setWindowIcon(QIcon(":/quillmark.svg"));
}
