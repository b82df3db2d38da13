/*
 * Opens the award progress window over four small QSOs and checks its grid, slot list, tabs,
 * export and printing, along with the menu actions for granted credits. The fixture writes the
 * list files first, then the main form is opened and the progress window from it. Data runs from
 * the form's lists into the grid, from a chosen cell into the slot list, and from a listed QSO
 * back to a selection in the form. Answers to dialogs are queued in desktop, so a test has to set
 * them before it triggers the action that asks.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "award_progress_document.h"
#include "award_progress_window.h"
#include "form_controls.h"
#include "group_document.h"
#include "window_fixture.h"

namespace {

// Menu actions are found by object name, so renaming one in the form breaks these tests even when
// its caption stays.
QAction* MenuAction(const TForm1& form, const char* name) {
    return FindControl<QAction>(form, name);
}

// The constructor only writes files and opens nothing, so a test can still add or replace files
// before it calls Open() or OpenProgress().
class AwardProgressTest : public WindowTest {
  protected:
    // Japan on 20 m CW twice (one in the multiple list) and on 2 m by satellite; Spain on 40 m.
    AwardProgressTest() {
        // Many expected numbers below follow from these four QSOs: Japan has 3 on Mixed, 2 on CW,
        // 2 on 20M and 1 on SAT; Spain has 1 each on Mixed, CW and 40M.
        folder.Write("qsl_1.tnv", FileText({QsoLineOf("40M", "CW", "EA1A", "Spain"),
                                            QsoLineOf("20M", "CW", "JA1A", "Japan")}));
        folder.Write("qsl_2.tnv", FileText({QsoLineOf("2M", "SAT", "JA2B", "Japan"),
                                            QsoLineOf("20M", "CW", "JA3C", "Japan")}));
        // Both granted slots are Japan's, which leaves Japan's CW and SAT and Spain's three slots
        // as new credits.
        folder.Write("granted_credits.tnv", "Mixed,Japan\r\n20M,Japan\r\n");
    }

    AwardProgressWindow& OpenProgress() { return OpenAwardProgressOf(Open()); }

    // The column's enum value serves directly as the grid's column index, so the two orders must
    // agree. An unknown name gives -1, for which the grid has no item.
    static int Column(const char* name) {
        const auto column = quillmark::AwardColumnOfName(name);
        return column ? static_cast<int>(*column) : -1;
    }
};

TEST_F(AwardProgressTest, MenusOfferTheProgressAndTheGrantedCredits) {
    TForm1& win = Open();
    // Only the first four entries are compared, so entries further down this menu may change
    // freely; the Import menu below is compared whole.
    EXPECT_EQ(
        MenuEntries(GenerateRecordSheets1(win)).mid(0, 4),
        QStringList({"Check the record sheets", "Award progress", "-", "directly to Printer"}));
    EXPECT_EQ(MenuEntries(Import1(win)),
              QStringList({"Import data from ADIF file", "-", "Import granted credits",
                           "Clear granted credits"}));
}

TEST_F(AwardProgressTest, GridShowsCountsGrantedAndNewSlotsAndTheTotal) {
    AwardProgressWindow& progress = OpenProgress();
    EXPECT_TRUE(progress.isVisible());
    // An ordinary window: the lists it selects in stay usable.
    EXPECT_EQ(progress.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTableWidget* grid = progress.Grid();
    // Two entities and the Total row. A Current row is not expected here, as neither entity is a
    // deleted one.
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 17);
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), "Japan");
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), "Spain");
    EXPECT_EQ(grid->verticalHeaderItem(2)->text(), "Total");
    EXPECT_EQ(grid->horizontalHeaderItem(Column("70CM"))->text(), "70CM");

    QTableWidgetItem* japanMixed = grid->item(0, Column("Mixed"));
    EXPECT_EQ(japanMixed->text(), "3");
    EXPECT_EQ(japanMixed->textAlignment(), Qt::AlignCenter);
    EXPECT_EQ(japanMixed->background().color(), kGrantedSlotColour);
    EXPECT_EQ(grid->item(0, Column("20M"))->background().color(), kGrantedSlotColour);
    EXPECT_EQ(grid->item(0, Column("CW"))->text(), "2");
    EXPECT_EQ(grid->item(0, Column("CW"))->background().color(), kNewSlotColour);
    EXPECT_EQ(grid->item(0, Column("SAT"))->background().color(), kNewSlotColour);
    // The 2M QSO went by satellite, so it counts under SAT and not under its band. An entity's
    // cell without QSOs is blank and has no brush, while the Total row writes out its zeros.
    EXPECT_EQ(grid->item(0, Column("2M"))->text(), "");
    EXPECT_EQ(grid->item(0, Column("2M"))->background().style(), Qt::NoBrush);
    // The Total counts entities, not QSOs: Japan's 3 and Spain's 1 make 2.
    EXPECT_EQ(grid->item(2, Column("Mixed"))->text(), "2");
    EXPECT_EQ(grid->item(2, Column("80M"))->text(), "0");

    EXPECT_NE(progress.findChild<QLabel*>("LegendGranted"), nullptr);
    EXPECT_NE(progress.findChild<QLabel*>("LegendNew"), nullptr);
    // The Challenge's 2 slots are Japan on 20M and Spain on 40M. The new entity is Spain, the
    // three mode credits are CW and SAT for Japan and CW for Spain, and the band credit is Spain's
    // 40M.
    EXPECT_EQ(progress.findChild<QLabel*>("Summary")->text(),
              "DXCC Challenge: 2 band slots.\n"
              "New credits: 1 entity, 3 mode credits, 1 band credit.");
}

TEST_F(AwardProgressTest, ANarrowWindowScrollsAndCutsNoColumnCaption) {
    AwardProgressWindow& progress = OpenProgress();
    // Too narrow for 17 columns side by side, so the grid must scroll instead of squeezing them.
    progress.resize(500, 640);
    QTableWidget* grid = progress.Grid();
    QFont bold = grid->horizontalHeader()->font();
    // Bold is the wider face, and a header may use it for the sections of selected cells, so a
    // width that fits only the plain face could still cut a caption.
    bold.setBold(true);
    const QFontMetrics captions(bold);
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QString caption = grid->horizontalHeaderItem(column)->text();
        EXPECT_GT(grid->horizontalHeader()->sectionSize(column),
                  captions.horizontalAdvance(caption))
            << caption.toStdString();
    }
}

TEST_F(AwardProgressTest, DoubleClickListsTheSlotsQsosAndSelectsTheFirst) {
    AwardProgressWindow& progress = OpenProgress();
    QTableWidget* grid = progress.Grid();
    // Cell positions are only reliable once the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    // Placed beside the main window on a small screen, the grid may need scrolling to it.
    grid->scrollToItem(grid->item(0, Column("20M")));
    // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
    // the grid widget itself.
    const QRect cell = grid->visualItemRect(grid->item(0, Column("20M")));
    ASSERT_TRUE(grid->viewport()->rect().contains(cell)) << cell.x() << "," << cell.y();
    // An item view takes a double-click on the cell its press chose.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());

    QListWidget* list = progress.SlotQsos();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->text().contains("JA1A"));
    EXPECT_TRUE(list->item(1)->text().contains("JA3C"));
    EXPECT_EQ(progress.findChild<QLabel*>("SlotCaption")->text(), "QSOs of Japan, 20M: 2");
    // The first is the second line of the single list; the next one in the multiple list.
    EXPECT_EQ(form->SelectedRow(quillmark::GroupKind::Single), 1);
    // Moving through the slot list is enough to move the selection in the form; no double-click or
    // Enter is needed.
    list->setCurrentRow(1);
    EXPECT_EQ(form->SelectedRow(quillmark::GroupKind::Multiple), 1);

    progress.ShowSlotQsos(2, Column("Mixed"));  // the Total row has no QSOs of its own
    // Still the two QSOs of Japan's 20M: a request for the Total row leaves the list as it was
    // instead of emptying it.
    EXPECT_EQ(list->count(), 2);
}

TEST_F(AwardProgressTest, EnterAndSpaceListTheCurrentSlotAndNoButtonTakesThem) {
    AwardProgressWindow& progress = OpenProgress();
    QTableWidget* grid = progress.Grid();
    grid->setFocus();
    grid->setCurrentCell(0, Column("20M"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(progress.SlotQsos()->count(), 2);
    EXPECT_EQ(form->SelectedRow(quillmark::GroupKind::Single), 1);
    grid->setCurrentCell(1, Column("40M"));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(progress.findChild<QLabel*>("SlotCaption")->text(), "QSOs of Spain, 40M: 1");
    // The keypad's Enter is a key code of its own, apart from Return, and needs its own check.
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    // Export would have asked for a file name; the window stays open.
    EXPECT_TRUE(desktop.savePresets.empty());
    EXPECT_TRUE(progress.isVisible());
    for (const char* name : {"ExportCsv", "Print", "Close"}) {
        // In a QDialog, Enter clicks the default button, and an autoDefault button can become that
        // one by taking the focus. Both flags must be off, or Enter in the grid could start an
        // export.
        EXPECT_FALSE(progress.findChild<QPushButton*>(name)->isDefault()) << name;
        EXPECT_FALSE(progress.findChild<QPushButton*>(name)->autoDefault()) << name;
    }
}

// Tab and Shift+Tab leave the grid, the arrows move within it; Ctrl+Tab turns the tabs from
// anywhere in the window, and each button has its Alt key.
TEST_F(AwardProgressTest, TheKeyboardLeavesTheGridAndReachesEveryControl) {
    AwardProgressWindow& progress = OpenProgress();
    // Widgets report hasFocus() only in the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(&progress);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
    QTableWidget* grid = progress.Grid();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_TRUE(grid->hasFocus());
    // A table view by default uses Tab to step from cell to cell, which would trap the keyboard in
    // the grid. The current column must stay 1 while the focus moves on.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_EQ(grid->currentColumn(), 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(grid->hasFocus());

    auto* tabs = progress.findChild<QTabWidget*>("ProgressTabs");
    // Starting from the slot list shows that Ctrl+Tab works without the focus being on the tabs.
    progress.SlotQsos()->setFocus();
    QTest::keyClick(progress.SlotQsos(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // On through every tab and round to the first.
    for (int turned = 2; turned <= tabs->count(); ++turned) {
        // The key goes to whichever widget has the focus now, since turning a tab can move it.
        // With two tabs the loop runs once and expects 2 % 2 = 0, the first tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), turned % tabs->count());
    }

    QStringList keys;
    for (const char* name : {"ExportCsv", "Print", "Close"}) {
        const QString text = progress.findChild<QPushButton*>(name)->text();
        ASSERT_TRUE(text.contains('&')) << name;
        keys << text.mid(text.indexOf('&') + 1, 1).toLower();
    }
    // removeDuplicates() returns how many entries it removed, so 0 means that no two buttons share
    // an Alt letter.
    EXPECT_EQ(keys.removeDuplicates(), 0);
    // A button's Alt key clicks it, as a mouse click would, once its press has been shown.
    QSignalSpy finished(&progress, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(finished.wait(2000));
}

// The standings tab is about the awards: the grid's hint, slot list and legend go with the grid.
TEST_F(AwardProgressTest, TheStandingsTabShowsNothingOfTheEntityGrid) {
    AwardProgressWindow& progress = OpenProgress();
    auto* tabs = progress.findChild<QTabWidget*>("ProgressTabs");
    QWidget* gridParts[] = {progress.findChild<QLabel*>("SlotCaption"), progress.SlotQsos(),
                            progress.findChild<QLabel*>("LegendNew")};
    for (QWidget* part : gridParts) {
        // isVisible() also depends on the parents, so a part counts as shown only while everything
        // around it is shown too.
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    }
    tabs->setCurrentIndex(1);
    for (QWidget* part : gridParts) {
        EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    }
    // Going back checks that the parts are hidden for the time being and not lost.
    tabs->setCurrentIndex(0);
    for (QWidget* part : gridParts) {
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    }
}

TEST_F(AwardProgressTest, TheGridCountsAgainWhenTheListsChange) {
    AwardProgressWindow& progress = OpenProgress();
    QTableWidget* grid = progress.Grid();
    progress.ShowSlotQsos(0, Column("20M"));
    ASSERT_EQ(progress.SlotQsos()->count(), 2);

    // JA1A (single row 2) is deleted: the listed numbers name other QSOs until the recount.
    ASSERT_TRUE(form->Document().Delete(quillmark::GroupKind::Single, 1).Changed());
    // A change in the document only marks the window stale at once; the recount waits for the
    // event loop, so a test must call ProcessEvents() before it reads new counts.
    EXPECT_TRUE(progress.Stale());
    // Clears the selection made when the slot was listed, so that the checks for -1 below can tell
    // whether something selected a row again.
    form->SelectRow(quillmark::GroupKind::Single, -1);
    progress.SlotQsos()->setCurrentRow(1);
    // While the window is stale, choosing a listed QSO must select nothing, as its row number may
    // no longer fit.
    EXPECT_EQ(form->SelectedRow(quillmark::GroupKind::Multiple), -1);
    ProcessEvents();
    EXPECT_FALSE(progress.Stale());
    // Of Japan's three QSOs JA2B and JA3C remain: 2 on Mixed, and JA3C alone on 20M.
    EXPECT_EQ(grid->item(0, Column("20M"))->text(), "1");
    EXPECT_EQ(grid->item(0, Column("Mixed"))->text(), "2");
    // The recount also fills the slot list anew for the slot shown before, without selecting a row
    // in the form.
    ASSERT_EQ(progress.SlotQsos()->count(), 1);
    EXPECT_TRUE(progress.SlotQsos()->item(0)->text().contains("JA3C"));
    EXPECT_EQ(form->SelectedRow(quillmark::GroupKind::Single), -1);

    // A new entity gets its row.
    ASSERT_TRUE(form->Document()
                    .Add(quillmark::GroupKind::Multiple, QsoLineOf("20M", "CW", "F5AA", "France"))
                    .Changed());
    ProcessEvents();
    ASSERT_EQ(grid->rowCount(), 4);
    // The row is searched by name, so the test does not depend on where France is sorted in.
    int france = -1;
    for (int row = 0; row < grid->rowCount(); ++row) {
        france = grid->verticalHeaderItem(row)->text() == "France" ? row : france;
    }
    ASSERT_GE(france, 0);
    EXPECT_EQ(grid->item(france, Column("20M"))->text(), "1");
    // The Total row has moved from index 2 to 3 and now counts Japan, Spain and France.
    EXPECT_EQ(grid->item(3, Column("Mixed"))->text(), "3");
}

TEST_F(AwardProgressTest, ExportWritesTheCsvAndPrintMakesAPdf) {
    AwardProgressWindow& progress = OpenProgress();
    const auto csv = folder / "out.csv";
    desktop.saveFileAnswers = {QString::fromStdString(csv.string())};
    progress.findChild<QPushButton*>("ExportCsv")->click();
    ASSERT_EQ(desktop.savePresets.size(), 1u);
    EXPECT_TRUE(desktop.savePresets[0].endsWith("/award_progress.csv"));
    // The suggested place must lie outside the folder that holds the program's own lists.
    EXPECT_FALSE(desktop.savePresets[0].startsWith(QString::fromStdString(folder.path().string())));
    // Unlike the grid, the file writes 0 for an empty slot. The closing Challenge line has a
    // single number, the sum of the Total row's 40M and 20M here.
    EXPECT_EQ(
        folder.Read("out.csv"),
        "Entity,Mixed,CW,PHONE,DIGITAL,SAT,160M,80M,40M,30M,20M,17M,15M,12M,10M,6M,2M,70CM\r\n"
        "Japan,3,2,0,0,1,0,0,0,0,2,0,0,0,0,0,0,0\r\n"
        "Spain,1,1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\r\n"
        "Total,2,2,0,0,1,0,0,1,0,1,0,0,0,0,0,0,0\r\n"
        "Challenge,2\r\n");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    auto* status = progress.findChild<QLabel*>("StatusLine");
    EXPECT_EQ(status->text(), "Saved in " + QString::fromStdString(csv.string()));

    desktop.saveFileAnswers = {std::nullopt};  // cancelled: nothing more happens
    progress.findChild<QPushButton*>("ExportCsv")->click();
    // The count stays at the one message of the first export, so cancelling is silent.
    EXPECT_EQ(desktop.messages.size(), 1u);

    const auto pdf = folder / "grid.pdf";
    desktop.PrintToPdf(QString::fromStdString(pdf.string()));
    QPrinter printer;
    progress.Print(printer);
    EXPECT_EQ(folder.Read("grid.pdf").rfind("%PDF-", 0), 0u);
    // Printing reports in the status line only, with no message box.
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(status->text(), "Printed to " + QString::fromStdString(pdf.string()));

    // Where the print went is said until the next action.
    progress.ShowSlotQsos(0, Column("20M"));
    EXPECT_EQ(status->text(), "");
}

TEST(AwardProgressPrint, TheColumnHeadsStandAtTheTopOfEveryPrintedPage) {
    EnsureApplication();
    quillmark::AwardGrid grid;
    // Only the entity names are filled in; the counts do not matter for the layout.
    grid.rows.resize(120);  // more entities than a page holds
    for (size_t i = 0; i < grid.rows.size(); ++i) {
        grid.rows[i].entity = "Entity " + std::to_string(i);
    }
    QTextDocument document;
    document.setHtml(AwardProgressHtml(grid, {}));
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        // Keeps the first table among the top-level frames; the cast gives null for a frame that
        // is no table.
        table = table != nullptr ? table : qobject_cast<QTextTable*>(frame);
    }
    ASSERT_NE(table, nullptr);
    // Qt repeats a table's header rows on each page the table runs over, so this one setting
    // stands for the heads on every page. Column 0 holds the entity names, which makes Mixed
    // column 1.
    EXPECT_EQ(table->format().headerRowCount(), 1);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "Mixed");
}

TEST_F(AwardProgressTest, ImportAndClearOfGrantedCreditsRewriteTheirFile) {
    TForm1& win = Open();
    const auto log = folder.Write(
        "credits.adi",
        "<EOH>\n<CALL:4>EA1A<DXCC:3>281<BAND:3>40M<MODE:2>CW<CREDIT_GRANTED:9>DXCC_BAND<EOR>\n");
    desktop.fileAnswers = {QString::fromStdString(log.string())};
    MenuAction(win, "ImportGrantedCredits1")->trigger();
    // The import replaces the file: both Japan lines of the fixture are gone. A DXCC_BAND credit
    // grants the band slot alone, so the record's CW adds no line.
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "40M,Spain\r\n");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "1 granted slots from 1 of 1 records.");

    // Answers are used in order: the first clear is refused and must leave the file as it is, the
    // second is confirmed.
    desktop.yesNoAnswers = {false, true};
    MenuAction(win, "ClearGrantedCredits1")->trigger();
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "40M,Spain\r\n");
    MenuAction(win, "ClearGrantedCredits1")->trigger();
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "");
    EXPECT_EQ(desktop.messages.back().caption, "Confirmation");
}

}  // namespace
