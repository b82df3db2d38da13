#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

#include "application_identity.h"
#include "window_fixture.h"

namespace {

// Qt's X11 plugin appends a display name, once set, to every window's caption; without one
// the captions ("Error", "Confirmation", ...) reach the title bar exactly.
TEST(ApplicationIdentity, NamesTheProgramWithoutADisplayNameForTheCaptions) {
    EnsureApplication();
    const QString previous = QCoreApplication::applicationName();
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), "quillmark");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "quillmark");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::setApplicationName(previous);
}

}  // namespace
