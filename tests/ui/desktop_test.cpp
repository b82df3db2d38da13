// The real desktop: the opener's report and the Yes/No question's default button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <filesystem>

#include "desktop.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

// Runs with PATH naming only a folder of the test's own, where xdg-open may be a script.
class OpenerTest : public ::testing::Test {
  protected:
    OpenerTest() : savedPath(qgetenv("PATH")) {
        EnsureApplication();
        qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
    }
    ~OpenerTest() override { qputenv("PATH", savedPath); }

    void WriteOpener(const std::string& script) {
        const auto opener = bin.Write("xdg-open", "#!/bin/sh\n" + script);
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    // Opens the file and lets the event loop run until the opener has reported a failure.
    void OpenAndAwaitFailure(const QString& path) {
        QWidget window;
        QEventLoop loop;
        bool failed = false;
        desktop.OpenWithDesktop(&window, path, [&](bool opened) {
            failed = !opened;
            loop.quit();
        });
        // Only a guard against a hang: the opener reports as soon as it ends.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(failed);
    }

    quillmark::test::TempFolder bin;
    quillmark::test::TempFolder files;
    QByteArray savedPath;
    QtDesktop desktop;
};

TEST_F(OpenerTest, AnOpenerThatEndsWithAnErrorIsReportedAndGetsThePathAsOneArgument) {
    const auto args = files / "args";
    WriteOpener("printf '%s|%s' \"$#\" \"$1\" > '" + args.string() + "'\nexit 3\n");
    const QString path = QString::fromStdString((files / "a sheet; $(rm -rf x).tnv").string());
    OpenAndAwaitFailure(path);
    EXPECT_EQ(QString::fromStdString(files.Read("args")), "1|" + path);
}

TEST_F(OpenerTest, AMissingOpenerIsReported) {
    OpenAndAwaitFailure(QString::fromStdString((files / "temp.tnv").string()));
}

TEST_F(OpenerTest, AViewerThatEndsWithAnErrorAfterShowingTheFileIsNotReported) {
    // The opener ran its viewer in the foreground; the viewer failed on closing.
    WriteOpener("/bin/sleep 1\nexit 4\n");
    QtDesktop patient(std::chrono::milliseconds(200));
    QWidget window;
    std::vector<bool> outcomes;
    patient.OpenWithDesktop(&window, QString::fromStdString((files / "a.chm").string()),
                            [&](bool opened) { outcomes.push_back(opened); });
    // Long enough for the opener to end and its report to arrive.
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST(YesNoQuestion, NoIsTheDefaultButton) {
    EnsureApplication();
    QtDesktop desktop;
    QString caption;
    bool defaultIsNo = false;
    // The box is modal: answer it with Enter once it is up, as a hasty user would.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.AskYesNo(nullptr, "Confirmation", "Delete?", MessageIcon::Warning));
    EXPECT_EQ(caption, "Confirmation");
    EXPECT_TRUE(defaultIsNo);
}

}  // namespace
