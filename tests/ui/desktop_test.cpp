// The real desktop: the opener's report and the Yes/No questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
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

// A question over a long listing shows every line, in columns that line up and scroll, and
// a box whose caption stays empty still has a name for screen readers.
TEST(YesNoQuestion, AListingIsShownWholeInAFixedPitchListThatScrolls) {
    EnsureApplication();
    QtDesktop desktop;
    Question question{.caption = "Confirmation",
                      .text = "Set these QSOs aside?",
                      .icon = MessageIcon::Warning,
                      .listingName = "QSOs to set aside",
                      .spokenCaption = "Envelope"};
    for (int i = 1; i <= 441; ++i) {
        question.listing << QString("No. %1  JA1ABC        Japan").arg(i, 5);
    }
    int lines = 0;
    bool lineUp = false;
    bool wraps = true;
    bool scrolls = false;
    QString listingName;
    QString boxName;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxName = box->accessibleName();
        auto* listing = box->findChild<QPlainTextEdit*>("Listing");
        ASSERT_NE(listing, nullptr);
        lines = listing->document()->blockCount();
        lineUp = ColumnsLineUp(listing->font());
        wraps = listing->lineWrapMode() != QPlainTextEdit::NoWrap;
        scrolls = listing->verticalScrollBar()->maximum() > 0;
        listingName = listing->accessibleName();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.Ask(nullptr, question));
    EXPECT_EQ(lines, 441);
    EXPECT_TRUE(lineUp);
    EXPECT_FALSE(wraps);
    EXPECT_TRUE(scrolls);
    EXPECT_EQ(listingName, "QSOs to set aside");
    EXPECT_EQ(boxName, "Envelope");
}

TEST(YesNoQuestion, AnEmptyCaptionStaysEmptyAndTheBoxIsNamedForScreenReaders) {
    EnsureApplication();
    QtDesktop desktop;
    QString caption = "(not asked)";
    QString name;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        name = box->accessibleName();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.Ask(
        nullptr, {.text = "All data will be deleted !", .spokenCaption = "Start a new job"}));
    EXPECT_EQ(caption, "");
    EXPECT_EQ(name, "Start a new job");
}

}  // namespace
