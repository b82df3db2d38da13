// Text outputs the desktop cannot open: they arrive in the program's one viewer window.
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "form_controls.h"
#include "text_viewer.h"
#include "window_fixture.h"

namespace {

// Opens the main window on made-up rows and reaches the viewer through Qt's tree of child objects,
// by type and object name. The commands run from the window's own menu actions, so a test covers
// the way from the menu to the tab.
class ViewerTest : public WindowTest {
  protected:
    // Rows for the given number of pages of 25, the opener failing for every file.
    TForm1& OpenWithRows(int rows) {
        std::vector<std::string> lines;
        for (int i = 0; i < rows; ++i) {
            // Row i has the call Q(100 + i), so 30 rows run from Q100 to Q129. Starting at 100
            // keeps the numbers at three digits, and no call is the beginning of another in the
            // searches below.
            lines.push_back(QsoLineOf("20M", "CW", "Q" + std::to_string(100 + i)));
        }
        std::string text;
        for (const auto& line : lines) {
            text += line + "\r\n";
        }
        folder.Write("qsl_1.tnv", text);
        // Set here for all tests of this class; one that wants the files opened has to reset it
        // after this call.
        desktop.openerFails = true;
        return Open();
    }

    // The viewers of the window, after the opener's reports have come in.
    QList<TextViewer*> Viewers(TForm1& win) {
        ProcessEvents();
        // The search goes through all levels and takes hidden windows too, so a second viewer
        // would show in the count.
        return win.findChildren<TextViewer*>();
    }

    static QTabWidget* Tabs(TextViewer* viewer) {
        return viewer->findChild<QTabWidget*>("ViewerTabs");
    }
    // The cast is unchecked: it relies on every tab holding a plain text field. A tab number out
    // of range gives null.
    static QPlainTextEdit* Page(TextViewer* viewer, int tab) {
        return static_cast<QPlainTextEdit*>(Tabs(viewer)->widget(tab));
    }
    // Returns nothing because ASSERT_NE needs a void function. A missing button ends only this
    // helper, with a failure noted, and the test goes on.
    static void Click(TextViewer* viewer, const char* name) {
        auto* button = viewer->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
};

TEST_F(ViewerTest, PageFilesTheDesktopCannotOpenShareOneWindowOfTabs) {
    TForm1& win = OpenWithRows(30);
    // One answer for each of the two commands run below.
    desktop.textAnswers = {QString("Q1ME"), QString("Q1ME")};
    UseNotepadseparatedocforeachpage1(win)->trigger();
    const auto viewers = Viewers(win);
    ASSERT_EQ(viewers.size(), 1);
    TextViewer* viewer = viewers.front();
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_EQ(Tabs(viewer)->count(), 2);
    // Named by what they show, not by the temporary files.
    EXPECT_EQ(Tabs(viewer)->tabText(0), "Page 1 of 2");
    EXPECT_EQ(Tabs(viewer)->tabText(1), "Page 2 of 2");
    for (int tab = 0; tab < 2; ++tab) {
        QPlainTextEdit* page = Page(viewer, tab);
        EXPECT_TRUE(page->isReadOnly());
        EXPECT_TRUE(ColumnsLineUp(page->font()));
        EXPECT_EQ(page->lineWrapMode(), QPlainTextEdit::NoWrap);
    }
    EXPECT_TRUE(Page(viewer, 0)->toPlainText().contains("Q100"));
    // The 30th row, Q129, falls on the second page, as a page holds 25.
    EXPECT_TRUE(Page(viewer, 1)->toPlainText().contains("Q129"));
    EXPECT_TRUE(desktop.messages.empty());

    // The next failing output joins the same window; a file shown again keeps its one tab.
    ToNotepadtextfile1(win)->trigger();
    ASSERT_EQ(Viewers(win).size(), 1);
    // The second page was written to temp.tnv, and so are all pages together now. The same file
    // means the same tab, which comes to the front with a new title and now starts with Q100.
    EXPECT_EQ(Tabs(viewer)->count(), 2);
    EXPECT_EQ(Tabs(viewer)->currentIndex(), 1);
    EXPECT_TRUE(Page(viewer, 1)->toPlainText().contains("Q100"));
    EXPECT_EQ(Tabs(viewer)->tabText(1), "All 2 pages");
}

TEST_F(ViewerTest, CopyAllSaveAsAndPrintWorkOnTheTabInFront) {
    TForm1& win = OpenWithRows(1);
    desktop.textAnswers = {QString("Q1ME")};
    ToNotepadtextfile1(win)->trigger();
    const auto viewers = Viewers(win);
    ASSERT_EQ(viewers.size(), 1);
    TextViewer* viewer = viewers.front();
    const std::string sheet = folder.Read("temp.tnv");

    // The command has put the sheets on the clipboard itself, so that entry has to go before the
    // button is tried.
    desktop.clipboard.clear();
    Click(viewer, "Copy all");
    ASSERT_EQ(desktop.clipboard.size(), 1);
    // A plain text field hands out its text with bare line feeds, so equality with the file shows
    // that the copy has the file's line ends.
    EXPECT_EQ(desktop.clipboard[0].toStdString(), sheet);

    const auto saved = folder / "saved sheet.txt";
    desktop.saveFileAnswers = {QString::fromStdString(saved.string()), std::nullopt};
    Click(viewer, "Save as");
    EXPECT_EQ(folder.Read("saved sheet.txt"), sheet);
    Click(viewer, "Save as");  // cancelled: nothing happens
    // Both answers are used up, so the second click did ask for a name before it was cancelled.
    EXPECT_TRUE(desktop.saveFileAnswers.empty());

    const auto pdf = folder / "sheet.pdf";
    desktop.printerAnswers = {true};
    // Sends the print to a PDF file, so no printer is needed. The lambda holds pdf by reference
    // and must not run after this test body ends.
    desktop.printerSetup = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    };
    Click(viewer, "Print");
    // Throws if there is no such file, which fails the test as well.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(ViewerTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheWindow) {
    TForm1& win = OpenWithRows(1);
    desktop.textAnswers = {QString("Q1ME")};
    ToNotepadtextfile1(win)->trigger();
    // value(0) gives null for an empty list, where front() would be undefined; the check below
    // then stops the test.
    TextViewer* viewer = Viewers(win).value(0);
    ASSERT_NE(viewer, nullptr);
    desktop.saveFileAnswers = {
        QString::fromStdString((folder / "no such folder" / "x.txt").string())};
    Click(viewer, "Save as");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.contains("x.txt"));
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(ViewerTest, SaveAsProposesATextFileAmongTheDocumentsAndEscapeCloses) {
    TForm1& win = OpenWithRows(30);
    desktop.textAnswers = {QString("Q1ME")};
    UseNotepadseparatedocforeachpage1(win)->trigger();
    TextViewer* viewer = Viewers(win).value(0);
    ASSERT_NE(viewer, nullptr);
    // Both dialogs are cancelled, as only the proposed names matter here.
    desktop.saveFileAnswers = {std::nullopt, std::nullopt};
    Tabs(viewer)->setCurrentIndex(0);
    Click(viewer, "Save as");
    Tabs(viewer)->setCurrentIndex(1);
    Click(viewer, "Save as");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Named by whose sheets they are, the day they were made and the page.
    const QString made = QFileInfo(QString::fromStdString((folder / "temp.tnv").string()))
                             .lastModified()
                             .date()
                             .toString(Qt::ISODate);
    EXPECT_EQ(desktop.savePresets,
              (std::vector<QString>{
                  documents + "/DXCC record sheets Q1ME " + made + " page 1 of 2.txt",
                  documents + "/DXCC record sheets Q1ME " + made + " page 2 of 2.txt"}));

    viewer->activateWindow();
    QApplication::setActiveWindow(viewer);
    // The key goes to the text field, where the focus would be, so the window closes only if the
    // field lets Escape through.
    QTest::keyClick(Page(viewer, 1), Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

// A screen reader hears a window, not a filler, and each page by whose sheets it shows; a
// callsign's slash makes no folder of the name Save as proposes.
TEST_F(ViewerTest, TheWindowAndItsPagesAreNamedForScreenReadersAndSaving) {
    TForm1& win = OpenWithRows(1);
    desktop.textAnswers = {QString("EA8/Q1ME")};
    ToNotepadtextfile1(win)->trigger();
    TextViewer* viewer = Viewers(win).value(0);
    ASSERT_NE(viewer, nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(viewer);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), "Record Sheets");
    // The only page of a sheet is still numbered on its tab, but the file name proposed below has
    // no page part.
    EXPECT_EQ(Tabs(viewer)->tabText(0), "Page 1 of 1");
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Page(viewer, 0));
    ASSERT_NE(page, nullptr);
    // The spoken name keeps the slash; only the file name has a hyphen in its place.
    EXPECT_EQ(page->text(QAccessible::Name), "DXCC record sheets EA8/Q1ME");
    desktop.saveFileAnswers = {std::nullopt};
    Click(viewer, "Save as");
    ASSERT_EQ(desktop.savePresets.size(), 1u);
    EXPECT_TRUE(desktop.savePresets[0].endsWith(
        "/DXCC record sheets EA8-Q1ME " +
        QFileInfo(QString::fromStdString((folder / "temp.tnv").string()))
            .lastModified()
            .date()
            .toString(Qt::ISODate) +
        ".txt"))
        << desktop.savePresets[0].toStdString();
}

TEST_F(ViewerTest, FilesTheDesktopOpensNeedNoViewer) {
    TForm1& win = OpenWithRows(30);
    desktop.openerFails = false;
    desktop.textAnswers = {QString("Q1ME")};
    UseNotepadseparatedocforeachpage1(win)->trigger();
    EXPECT_EQ(desktop.opened.size(), 2);
    // Viewers() runs the event loop first, so a late report of failure would still have opened a
    // window by now.
    EXPECT_TRUE(Viewers(win).isEmpty());
}

}  // namespace
