/*
 * Checks the window that lists the findings on the record sheets, from its menu item to its effect
 * on the main window. Tests that need data write group files and settings into the fixture's
 * folder, open the main window, trigger the menu action and read the list's cells. QSOs are
 * numbered through both lists, the single group first, so a finding's number leads back to a row
 * of one group. The later tests change the lists, the callsign or the granted credits while the
 * window is open and expect the findings to follow.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include "form_controls.h"
#include "group_document.h"
#include "sheet_check_window.h"
#include "support/time_zone.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

class SheetCheckMenuTest : public WindowTest {
  protected:
    /// Opens the findings window through the menu.
    SheetCheckWindow* OpenFindings(TForm1& win) {
        // ASSERT_NE cannot be used in a function that returns a value, so a missing window is
        // reported here and handed back as null; the callers stop on it with their own ASSERT_NE.
        FindControl<QAction>(win, "Checktherecordsheets1")->trigger();
        auto* window = win.findChild<SheetCheckWindow*>("SheetCheckWindow");
        EXPECT_NE(window, nullptr);
        return window;
    }
    /// The findings list, showing every level.
    static QTreeView* Findings(SheetCheckWindow& window) {
        // Index 2 shows the notes too, which the window hides when it opens. This changes the
        // window's filter, so tests of the filter itself read window->Findings() instead.
        window.findChild<QComboBox*>("LevelFilter")->setCurrentIndex(2);
        return window.findChild<QTreeView*>("FindingList");
    }
};

// Column 0 holds the QSO's number, empty for a finding about no single QSO, column 1 the level and
// column 2 the text. An invalid index reads as an empty string as well.
QString Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

TEST_F(SheetCheckMenuTest, TheItemStandsFirstInTheRecordSheetMenu) {
    TForm1& win = Open();
    auto* menu = FindControl<QMenu>(win, "GenerateRecordSheets1");
    // first() must not be called on an empty list, so this has to stop the test.
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->objectName(), "Checktherecordsheets1");
    EXPECT_EQ(MenuEntries(menu).first(), "Check the record sheets");
}

TEST_F(SheetCheckMenuTest, ListsTheFindingsOverTheSummaryAndChangesNothing) {
    // The texts are kept so that the files can be compared with them at the end.
    const std::string single = FileText(
        {QsoLineOf("20M", "CW", "JA1ABC", "Japan"), QsoLineOf("20M", "CW", "JA2XYZ", "Japan")});
    const std::string multiple = FileText({QsoLineOf("4M", "CW", "EA1AA", "Spain")});
    folder.Write("qsl_1.tnv", single);
    folder.Write("qsl_2.tnv", multiple);
    folder.Write("quillmark.ini", "[General]\r\nCall=w1aw\r\n");
    TForm1& win = Open();

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Check the record sheets");
    QTreeView* list = Findings(*window);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(Cell(list, 0, 0), "2");
    EXPECT_EQ(Cell(list, 0, 1), "note");
    // No. 2 repeats the country, mode and band of No. 1, so nothing is left for it to claim.
    EXPECT_EQ(Cell(list, 0, 2),
              "adds no credit: Mixed is claimed by No. 1, CW by No. 1, 20M by No. 1");
    // The multiple list goes on counting after the two single QSOs, so its first line is No. 3.
    EXPECT_EQ(Cell(list, 1, 0), "3");
    EXPECT_EQ(Cell(list, 1, 1), "error");
    // Just the fixed parts of the summary are compared; the version of cty.dat and the text after
    // the card count are left open.
    const QString summary = window->findChild<QPlainTextEdit*>("CheckSummary")->toPlainText();
    EXPECT_TRUE(summary.startsWith("QSOs: 3\nPages: 1\nEntities: 1\n")) << summary.toStdString();
    EXPECT_TRUE(
        summary.contains("\nErrors: 1, warnings: 0, notes: 1\nLookup differs: 0 warnings "
                         "on 0 calls\ncty.dat version: "))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("\nCards: 3: ")) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith("under [Application fees] in quillmark.ini"))
        << summary.toStdString();
    EXPECT_EQ(folder.Read("qsl_1.tnv"), single);
    EXPECT_EQ(folder.Read("qsl_2.tnv"), multiple);
}

TEST_F(SheetCheckMenuTest, TheStoredCallsignIsChecked) {
    // No quillmark.ini is written here, so there is no callsign to read.
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan")}));
    TForm1& win = Open();

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    QTreeView* list = Findings(*window);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // The finding concerns the applicant and not a QSO, so it has no number.
    EXPECT_EQ(Cell(list, 0, 0), "");
    EXPECT_EQ(Cell(list, 0, 2),
              "the applicant's callsign is empty: set it with File > Your callsign... (or check "
              "--call CALL)");
}

TEST_F(SheetCheckMenuTest, ADoubleClickSelectsTheQsoInItsList) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan"),
                                        QsoLineOf("20M", "CW", "JA2XYZ", "Japan")}));
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("40M", "CW", "EA1AA", "Spain"),
                                        QsoLineOf("4M", "CW", "EA2BB", "Spain")}));
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    // The clicks are aimed at an item's place in the list, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTreeView* list = Findings(*window);
    ASSERT_EQ(list->model()->rowCount(), 2);

    auto doubleClick = [&](int item) {
        const QRect rect = list->visualRect(list->model()->index(item, 0));
        // A failure here leaves just the lambda; the test itself goes on to its next check.
        ASSERT_TRUE(rect.isValid());
        // A user's double-click starts with a click: the list takes the pressed item from it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // Two QSOs stand in the single group, so No. 4 is 4 - 2 = 2nd in the multiple group, which is
    // row 1.
    doubleClick(1);  // No. 4: the second line of the multiple group
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    doubleClick(0);  // No. 2: the second line of the single group
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
}

// The entry fields and the check read one clock; east of UTC in the morning the local date is
// already tomorrow's UTC date, west of it in the evening still yesterday's.
struct ZoneCase {
    const char* name;
    // A time zone in POSIX form, where the sign counts hours west of UTC: XST-14 is 14 hours ahead
    // of it.
    const char* rule;
    // At 11 with XST-14 the local time is 01:00 on 2 March, while the UTC date is still 1 March.
    int utcHour;  // on 1 March 2026
};

class DefaultDateTest : public SheetCheckMenuTest,
                        public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DefaultDateTest, AQsoEnteredWithTheDefaultDateIsNotInTheFuture) {
    using namespace std::chrono;
    // The zone and the clock are set before the window opens, because its date fields are filled
    // with the default by the time they are read below.
    const quillmark::test::TimeZone zone(GetParam().rule);
    const system_clock::time_point now = sys_days{2026y / March / 1} + hours(GetParam().utcHour);
    clock = [now] { return now; };
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    TForm1& win = OpenActive();
    // The fields must show the UTC date, whatever the local date is.
    EXPECT_EQ(Edit4(win)->text() + Edit5(win)->text() + Edit6(win)->text(), "20260301");

    // The date fields are left alone, so the QSO is stored with the default date.
    Edit3(win)->setText("JA1ABC");
    ComboBox3(win)->setCurrentText("Japan");
    Button5(win)->click();
    ProcessEvents();
    // Without this check a refused entry would pass, as there would be no QSO to complain about.
    ASSERT_EQ(win.Groups().single.size(), 1u);

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    const QTreeView* list = Findings(*window);
    // Other findings are allowed, and so is an empty list; what matters is that none of any level
    // speaks of the future.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        EXPECT_FALSE(Cell(list, row, 2).contains("future")) << Cell(list, row, 2).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DefaultDateTest,
                         ::testing::Values(ZoneCase{"EastMorning", "XST-14", 11},
                                           ZoneCase{"WestEvening", "YST+12", 13}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             return std::string(info.param.name);
                         });
// No. 1 and 2 are Japan on 20 m CW (No. 2 adds nothing: a note); in the multiple list No. 3 is
// a satellite QSO (a warning) and No. 4 is on 60 m (an error).
class FindingsFollowTest : public SheetCheckMenuTest {
  protected:
    // Written in the constructor, the files are in place before a test opens the window. A test
    // can still replace one first, as the callsign test does with quillmark.ini.
    FindingsFollowTest() {
        folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan"),
                                            QsoLineOf("20M", "CW", "JA2XYZ", "Japan")}));
        folder.Write("qsl_2.tnv", FileText({QsoLineOf("2M", "SAT", "EA1AA", "Spain"),
                                            QsoLineOf("4M", "CW", "EA2BB", "Spain")}));
        folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    }
    // Lists the numbers of the rows now shown, in their order, and leaves the filter as it is. A
    // QSO with two findings appears twice.
    static QStringList Numbers(const QTreeView* list) {
        QStringList numbers;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            numbers << Cell(list, row, 0);
        }
        return numbers;
    }
};

TEST_F(FindingsFollowTest, AnOrdinaryWindowThatShowsErrorsAndWarningsFirstWithCounts) {
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QComboBox* filter = window->LevelFilter();
    EXPECT_EQ(filter->currentIndex(), 1);
    // The rows follow the QSO numbers and not the level: the warning on No. 3 stands before the
    // error on No. 4.
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"3", "4"}));
    // Each entry counts all that it would show: 1 error, then 1 + 1 = 2 with the warning, then 3
    // with the note.
    EXPECT_EQ(filter->itemText(0), "Errors (1)");
    EXPECT_EQ(filter->itemText(1), "Errors and warnings (2)");
    EXPECT_EQ(filter->itemText(2), "All, notes too (3)");
    filter->setCurrentIndex(0);
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"4"}));
    filter->setCurrentIndex(2);
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"2", "3", "4"}));
    // The menu opens the one window again rather than a second.
    FindControl<QAction>(win, "Checktherecordsheets1")->trigger();
    EXPECT_EQ(win.findChildren<SheetCheckWindow*>().size(), 1);
}

TEST_F(FindingsFollowTest, EnterOnAFindingSelectsItsQso) {
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    QTreeView* list = window->Findings();
    list->setFocus();
    // With the notes hidden, rows 0 and 1 are No. 3 and No. 4, which are rows 0 and 1 of the
    // multiple group.
    list->setCurrentIndex(list->model()->index(1, 0));  // No. 4
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    list->setCurrentIndex(list->model()->index(0, 0));  // No. 3
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindingsFollowTest, TheArrowKeysWalkTheFindingsAsSoonAsTheWindowOpens) {
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->focusWidget(), window->Findings());
    // Had the filter the focus, this key would change its level instead. Landing on row 1 after
    // one press also shows that row 0 was current from the start.
    QTest::keyClick(window->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->LevelFilter()->currentIndex(), 1);
    EXPECT_EQ(window->Findings()->currentIndex().row(), 1);
}

TEST_F(FindingsFollowTest, AChangeOfTheListsChecksAgainAndNoFindingNamesAnotherQso) {
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    QTreeView* list = window->Findings();
    list->setCurrentIndex(list->model()->index(1, 0));  // No. 4, the 60 m QSO
    list->setFocus();

    // JA1ABC goes: No. 4 is now the 60 m QSO's old neighbour's number, not its own.
    ASSERT_TRUE(win.Document().Delete(GroupKind::Single, 0).Changed());
    // A change marks the findings as stale at once, but the new check waits for the event loop.
    // Between the two the old numbers may belong to other QSOs.
    EXPECT_TRUE(window->Stale());
    // The selection is cleared so that a jump from a stale finding would show; Enter must do
    // nothing until the new check has run.
    win.SelectRow(GroupKind::Multiple, -1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), -1);
    ProcessEvents();
    EXPECT_FALSE(window->Stale());
    // With one single QSO left, the satellite QSO moves from No. 3 to No. 2 and the 60 m QSO from
    // No. 4 to No. 3.
    EXPECT_EQ(Numbers(list), QStringList({"2", "3"}));
    // The test does not choose a row again: the 60 m finding has stayed current through the new
    // check, and No. 3 is now row 1 of the multiple group.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);

    // The 60 m QSO corrected to 40 m: its error goes.
    ASSERT_TRUE(win.Document()
                    .ReplaceEdited(GroupKind::Multiple, 1, QsoLineOf("40M", "CW", "EA2BB", "Spain"))
                    .Changed());
    ProcessEvents();
    // The satellite warning is all that is left at this level, and the counts in the filter are
    // renewed with the list.
    EXPECT_EQ(Numbers(list), QStringList({"2"}));
    EXPECT_EQ(window->LevelFilter()->itemText(0), "Errors (0)");
}

TEST_F(FindingsFollowTest, TheFileMenuSetsTheCallsignAndTheFindingsFollow) {
    // Replaces the settings from the constructor, so that the window starts without a callsign.
    folder.Write("quillmark.ini", "");
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Cell(window->Findings(), 0, 0), "");  // the callsign is empty
    // The answer must be queued before the action runs, since the prompt takes it at once. It is
    // typed in lower case and stored in capitals.
    desktop.textAnswers = {QString("w1aw")};
    FindControl<QAction>(win, "Yourcallsign1")->trigger();
    EXPECT_EQ(win.RunningSettings().callsign, "W1AW");
    // The list is read without a call to ProcessEvents(), unlike after a change of the groups.
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"3", "4"}));
}

// Granted credits cleared through the menu: the open findings are checked again without them.
TEST_F(FindingsFollowTest, TheFindingsFollowTheGrantedCredits) {
    // These are the three credits that No. 1 would otherwise claim, so with them granted No. 1
    // gets a finding too and No. 2 gets two.
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\nCW,Japan\r\n20M,Japan\r\n");
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    window->LevelFilter()->setCurrentIndex(2);
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"1", "2", "2", "3", "4"}));
    // Agrees to the question that the menu item asks before it clears the credits.
    desktop.yesNoAnswers = {true};
    FindControl<QAction>(win, "ClearGrantedCredits1")->trigger();
    // No. 1 can claim its credits again and loses its finding. The note on No. 2 is still listed,
    // so the chosen filter level outlasts the new check.
    EXPECT_EQ(Numbers(window->Findings()), QStringList({"2", "3", "4"}));
}

}  // namespace
