/*
 * Exercises the help menu against a scripted desktop that records which documents it is asked to
 * open. Help file asks for quillmark.chm first; if that fails it turns to the index of the HTML
 * pages, provided they are in the folder, and ends with one message. The result of an opener can
 * arrive late, so the tests process events after a trigger, and where openers hang they call
 * SettleOpeners once for each stage.
 */
#include <QComboBox>
#include <filesystem>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using HelpTest = WindowTest;

TEST_F(HelpTest, HelpFileAsksTheDesktopForTheDocumentAndReportsNothing) {
    TForm1& win = Open();
    Helpfile1(win)->trigger();
    ProcessEvents();
    EXPECT_EQ(desktop.opened, QStringList({"quillmark.chm"}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(HelpTest, WithoutACHMViewerTheGuidesPagesGoToTheBrowserThenAMessageSaysWhatToInstall) {
    const auto index = folder / "help" / "index.html";
    // Both rounds share one folder and one desktop, so each round resets the records and the help
    // folder before it opens a window and closes that window at its end.
    for (bool pagesShipped : {true, false}) {
        SCOPED_TRACE(pagesShipped);
        std::filesystem::remove_all(folder / "help");
        if (pagesShipped) {
            std::filesystem::create_directory(folder / "help");
            folder.Write("help/index.html", "<html></html>");
        }
        desktop.opened.clear();
        desktop.messages.clear();
        desktop.openerFails = true;
        TForm1& win = Open();
        Helpfile1(win)->trigger();
        ProcessEvents();
        // With the pages present two documents are requested, the CHM and then the full path of
        // index.html; without them only the CHM. The message follows in both rounds.
        QStringList expected{"quillmark.chm"};
        if (pagesShipped) {
            expected.push_back(QString::fromStdString(index.string()));
        }
        EXPECT_EQ(desktop.opened, expected);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].caption, "Error");
        EXPECT_TRUE(desktop.messages[0].text.contains("xchm"));
        EXPECT_TRUE(desktop.messages[0].text.contains("browser"));
        Close();
    }
}

TEST_F(HelpTest, ASecondClickWhileTheFirstAttemptIsStillOpeningStartsNothingAndShowsOneBox) {
    std::filesystem::create_directories(folder / "help");
    folder.Write("help/index.html", "<html></html>");
    desktop.openerFails = true;
    // Keeps an attempt pending until SettleOpeners is called, which gives the test time to click
    // in the middle of it.
    desktop.openersHang = true;
    TForm1& win = Open();
    Helpfile1(win)->trigger();
    Helpfile1(win)->trigger();
    ProcessEvents();
    EXPECT_EQ(desktop.opened, QStringList({"quillmark.chm"}));
    // The CHM viewer failed; the guide's pages are being opened now.
    desktop.SettleOpeners();
    ProcessEvents();
    // This click falls into the second stage. The count must stay at 2, which shows that the
    // command remains blocked across both stages and not just during the first.
    Helpfile1(win)->trigger();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(desktop.opened[1].endsWith("index.html"));
    desktop.SettleOpeners();
    ProcessEvents();
    EXPECT_EQ(desktop.messages.size(), 1u);
    // Once the attempt has ended, Help file tries again.
    Helpfile1(win)->trigger();
    EXPECT_EQ(desktop.opened.size(), 3);
    // Success has to end the attempt just as failure does, so the click after it raises the count
    // from 3 to 4.
    desktop.openerFails = false;
    desktop.SettleOpeners();
    ProcessEvents();
    Helpfile1(win)->trigger();
    EXPECT_EQ(desktop.opened.size(), 4);
}

// Looks in the folder of the built program and not in the test's own, so it fails when the build
// leaves out a page.
TEST_F(HelpTest, TheGuidesPagesLieInTheBuiltProgramFolder) {
    const auto pages = quillmark::test::BuiltProgramFolder() / "help";
    for (const char* page : {"index.html", "import.html", "entry.html", "groups.html",
                             "sheets.html", "settings.html"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(pages / page)) << page;
    }
}

TEST_F(HelpTest, AboutShowsItsBoxAndChangesNothing) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1A")}));
    TForm1& win = Open();
    // Read after Open, so that whatever start-up does to the file is already part of the
    // comparison.
    const std::string before = folder.Read("qsl_1.tnv");
    About1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "About QUILLMARK....");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("\n\n"));
    EXPECT_GT(desktop.messages[0].text.size(), 10);
    EXPECT_TRUE(desktop.messages[0].text.contains("GPL-3.0-or-later"));
    EXPECT_EQ(folder.Read("qsl_1.tnv"), before);
    EXPECT_EQ(win.Groups().single.size(), 1u);
}

}  // namespace
