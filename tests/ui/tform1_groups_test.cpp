/*
 * Drives the commands on the window's two QSO groups and compares what each one leaves behind in
 * memory, in the selection, in the count captions, in the stored files and in the scripted
 * desktop's records. A test writes the group files before it opens the window, because opening
 * loads them, then selects a row, queues the answers it needs and triggers the action. Deleting a
 * line or moving it to the other group stores the files at once. Reordering the multiple group
 * only sets multipleOrderChanged, and the file follows when the focus leaves that list or the
 * window closes.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

// kA, kB and kC already stand in the band order the single group keeps (160M, 80M, 20M), so a file
// written in this order loads unchanged and one sequence serves for both list and file checks.
const std::string kA = QsoLineOf("160M", "PHONE", "Q1A");
const std::string kB = QsoLineOf("80M", "CW", "Q1B");
const std::string kC = QsoLineOf("20M", "CW", "Q1C");
const std::string kD = QsoLineOf("20M", "RTTY", "Q1D");
const std::string kE = QsoLineOf("10M", "CW", "Q1E");

// Reads the group the window holds, neither the widget nor the file, so a test can tell a change
// in memory from one that has reached the disk.
std::vector<std::string> GroupLines(TForm1& win, GroupKind kind) {
    return win.Groups().Of(kind).Lines();
}

// Two groups, both stored, the window shown and active so focus changes happen.
class GroupCommandTest : public WindowTest {
  protected:
    // The files have to be written before Open, since the window loads them there. The events are
    // processed before returning so that the activation has taken effect when a test starts to
    // move the focus.
    TForm1& OpenWithGroups() {
        folder.Write("qsl_1.tnv", FileText({kA, kB, kC}));
        folder.Write("qsl_2.tnv", FileText({kD, kE}));
        TForm1& win = Open();
        win.show();
        QApplication::setActiveWindow(&win);
        ProcessEvents();
        return win;
    }

    // Sends the events to the viewport, because that is where a QListView receives its mouse input
    // and what visualRect's coordinates refer to. The row must exist, as an invalid index has an
    // empty rectangle and the click would miss it.
    void PressMouse(QListView* list, int row, Qt::MouseButton button) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        // On a release the button that caused the event no longer counts as held, hence NoButton
        // as the set of pressed buttons.
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
    }
};

// The action is given as a function of the window because the cases are listed before any window
// exists. The command text only serves to name the case.
struct SelectFirstCase {
    const char* command;
    QAction* (*action)(const TForm1&);
};

// Both groups are filled in each case, so a command that picked a row by itself would show up as a
// missing or moved line.
class NoSelectionTest : public GroupCommandTest,
                        public ::testing::WithParamInterface<SelectFirstCase> {};

// Exactly one message is expected: a delete has to stop here and must not go on to its
// confirmation question. The order flag is checked as well, because a wrongly set flag would leave
// the files alone now and rewrite qsl_2.tnv later.
TEST_P(NoSelectionTest, CommandWithoutSelectionAsksForOneAndChangesNothing) {
    TForm1& win = OpenWithGroups();
    GetParam().action(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].text, "You must select QSO first !");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(GroupLines(win, GroupKind::Single), (std::vector<std::string>{kA, kB, kC}));
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kD, kE}));
    EXPECT_FALSE(win.Groups().multipleOrderChanged);
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kB, kC}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoSelectionTest,
    ::testing::Values(SelectFirstCase{"delete single", &DeleteQSO1},
                      SelectFirstCase{"delete multiple", &DeleteQSO2},
                      SelectFirstCase{"to multiple", &MoveQSOtoMultipleQSOsGroup1},
                      SelectFirstCase{"to single", &MoveQSOtoSingleQSOsgroup1},
                      SelectFirstCase{"up", &MoveQSOup1}, SelectFirstCase{"down", &MoveQSOdown1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "delete
        // single" becomes "delete_single".
        std::string name = info.param.command;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(GroupCommandTest, DeleteAsksAndOnNoKeepsGroupAndFile) {
    TForm1& win = OpenWithGroups();
    win.SelectRow(GroupKind::Single, 1);
    // False stands for No. The answer is queued before the trigger because the question comes up
    // while the command runs.
    desktop.yesNoAnswers = {false};
    DeleteQSO1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    EXPECT_EQ(desktop.messages[0].text, "Do you really want \nto delete this QSO?");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(GroupLines(win, GroupKind::Single), (std::vector<std::string>{kA, kB, kC}));
    // A refused delete keeps row 1 selected, while a completed one leaves no row selected, which
    // SelectedRow reports as -1.
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
}

// Removing row 0 of {kD, kE} leaves kE alone, and the group, the list model, the file and the
// caption must all agree on that.
TEST_F(GroupCommandTest, DeleteOnYesRemovesTheLineFromListFileAndCaption) {
    TForm1& win = OpenWithGroups();
    win.SelectRow(GroupKind::Multiple, 0);
    desktop.yesNoAnswers = {true};
    DeleteQSO2(win)->trigger();
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kE}));
    EXPECT_EQ(ListBox3(win)->model()->rowCount(), 1);
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kE}));
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [1 QSOs]");
    // The selection does not slide on to kE. A repeated Delete would therefore ask for a selection
    // instead of taking the next line.
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), -1);
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kB, kC}));
}

TEST_F(GroupCommandTest, DeleteWithReadOnlyFileShowsTheErrorAndKeepsTheListChange) {
    TForm1& win = OpenWithGroups();
    // Made read-only after the window has loaded the file, so that start-up is not disturbed and
    // only the later store runs into it.
    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
    win.SelectRow(GroupKind::Single, 0);
    desktop.yesNoAnswers = {true};
    DeleteQSO1(win)->trigger();
    // Message 0 is the confirmation question and message 1 reports the failed write. The deletion
    // is not rolled back, so the group and the caption show two QSOs while the file still holds
    // three lines.
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].caption, "Error");
    EXPECT_EQ(GroupLines(win, GroupKind::Single), (std::vector<std::string>{kB, kC}));
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [2 QSOs]");
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kB, kC}));
}

// The multiple group takes a moved line at its end: kB goes behind kD and kE and so gets row 2.
// Selection and focus go along with the line, and no question is asked.
TEST_F(GroupCommandTest, MoveToMultipleAppendsSelectsAndStoresBoth) {
    TForm1& win = OpenWithGroups();
    win.SelectRow(GroupKind::Single, 1);
    MoveQSOtoMultipleQSOsGroup1(win)->trigger();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(GroupLines(win, GroupKind::Single), (std::vector<std::string>{kA, kC}));
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kD, kE, kB}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), -1);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 2);
    EXPECT_EQ(QApplication::focusWidget(), ListBox3(win));
    // One move has to store both files. With only one of them written, the next start would find
    // the line in both groups or in neither.
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kC}));
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kD, kE, kB}));
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [2 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [3 QSOs]");
}

// The row to select after a move is found by comparing text without regard to case, and the first
// match wins. The group becomes {kD, kE, lower}, where lower sits at row 2, but kE at row 1
// already matches and is selected.
TEST_F(GroupCommandTest, MovedLineEqualToAnEarlierOneSelectsTheEarlierLine) {
    std::string lower = kE;
    // The call starts at offset 20 of a line, so this turns Q1E into q1e and leaves the columns
    // around it in place.
    lower.replace(20, 3, "q1e");
    folder.Write("qsl_1.tnv", FileText({lower}));
    folder.Write("qsl_2.tnv", FileText({kD, kE}));
    TForm1& win = Open();
    win.SelectRow(GroupKind::Single, 0);
    MoveQSOtoMultipleQSOsGroup1(win)->trigger();
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kD, kE, lower}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
}

TEST_F(GroupCommandTest, MoveToSinglePutsTheLineInItsBandPlace) {
    folder.Write("qsl_1.tnv", FileText({kA, kC}));
    folder.Write("qsl_2.tnv", FileText({kD, kB}));
    // The window must be active here, since QApplication::focusWidget is checked further down.
    TForm1& win = OpenActive();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOtoSingleQSOsgroup1(win)->trigger();
    // 80M goes between 160M and 20M, in the list and in the file.
    EXPECT_EQ(GroupLines(win, GroupKind::Single), (std::vector<std::string>{kA, kB, kC}));
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kD}));
    // The selected row is the place of insertion, not the end as in a move to the multiple group:
    // kB enters {kA, kC} at index 1.
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), -1);
    EXPECT_EQ(QApplication::focusWidget(), ListBox2(win));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kB, kC}));
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kD}));
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [1 QSOs]");
    EXPECT_TRUE(desktop.messages.empty());
}

// Up on the first row and down on the last one are silent. The flag has to stay false too, or
// leaving the list would store an order that never changed.
TEST_F(GroupCommandTest, UpAndDownAtTheEndsChangeNothing) {
    TForm1& win = OpenWithGroups();
    win.SelectRow(GroupKind::Multiple, 0);
    MoveQSOup1(win)->trigger();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOdown1(win)->trigger();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(win.Groups().multipleOrderChanged);
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kD, kE}));
}

TEST_F(GroupCommandTest, ReorderIsStoredWhenTheFocusLeavesTheMultipleListOnce) {
    TForm1& win = OpenWithGroups();
    // The list must hold the focus first, because the store depends on the focus leaving it.
    ListBox3(win)->setFocus();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOup1(win)->trigger();
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 0);
    EXPECT_TRUE(win.Groups().multipleOrderChanged);
    EXPECT_EQ(GroupLines(win, GroupKind::Multiple), (std::vector<std::string>{kE, kD}));
    // The new order exists only in memory at this point. The file keeps {kD, kE} until the focus
    // moves away.
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kD, kE}));

    // Down gives {kD, kE} and up gives {kE, kD} again, so even repeated moves do not write as long
    // as the list keeps the focus.
    MoveQSOdown1(win)->trigger();
    MoveQSOup1(win)->trigger();
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 0);
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kD, kE}));

    Edit4(win)->setFocus();
    ProcessEvents();
    EXPECT_FALSE(win.Groups().multipleOrderChanged);
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kE, kD}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA, kB, kC}));

    // A second focus change writes nothing.
    folder.Write("qsl_2.tnv", "marker\r\n");
    // With the flag cleared, leaving the list must not store again. A write would replace the
    // marker, whereas comparing the lines alone would not reveal it, since the order would be the
    // same.
    ListBox3(win)->setFocus();
    Edit4(win)->setFocus();
    ProcessEvents();
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "marker\r\n");
}

// Here the focus goes to a different window and not to a neighbouring field, and the pending order
// must be stored in that case as well.
TEST_F(GroupCommandTest, ReorderIsStoredWhenADialogTakesTheFocusFromTheMultipleList) {
    TForm1& win = OpenWithGroups();
    ListBox3(win)->setFocus();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOup1(win)->trigger();
    // Asserted because the check after the dialog says something only if the file still holds the
    // old order now.
    ASSERT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kD, kE}));
    // A dialog of its own comes up; afterwards the window gives the focus to Call.
    QDialog dialog(&win);
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    // The dialog must be the active window before its field can take the focus, and only then does
    // the list lose it.
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    ProcessEvents();
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kE, kD}));
    EXPECT_FALSE(win.Groups().multipleOrderChanged);
}

TEST_F(GroupCommandTest, ReorderIsStoredWhenTheWindowIsClosed) {
    folder.Write("qsl_1.tnv", FileText({kA}));
    folder.Write("qsl_2.tnv", FileText({kD, kE}));
    // Never shown, so no focus change stores it before the close.
    TForm1& win = Open();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOup1(win)->trigger();
    // Confirms that the order is still pending, so the write found below can only come from the
    // close.
    ASSERT_TRUE(win.Groups().multipleOrderChanged);
    Close();
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kE, kD}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kA}));
}

// Unlike delete and move, copying without a selection does nothing and shows no message. The call
// is padded with blanks inside the line, and the copied text must not contain them.
TEST_F(GroupCommandTest, CopyCallPutsTheTrimmedCallOnTheClipboardOnlyWithASelection) {
    TForm1& win = OpenWithGroups();
    CopyCalltoClipboard1(win)->trigger();
    CopyCalltoClipboard2(win)->trigger();
    EXPECT_TRUE(desktop.clipboard.isEmpty());
    EXPECT_TRUE(desktop.messages.empty());
    win.SelectRow(GroupKind::Single, 2);
    CopyCalltoClipboard1(win)->trigger();
    win.SelectRow(GroupKind::Multiple, 1);
    CopyCalltoClipboard2(win)->trigger();
    // The scripted clipboard keeps what it is given in order: Q1C from row 2 of the single group,
    // then Q1E from row 1 of the multiple group.
    EXPECT_EQ(desktop.clipboard, QStringList({"Q1C", "Q1E"}));
}

// With nothing to lose there is no question. No answer is queued either, so the command has to
// manage without one.
TEST_F(GroupCommandTest, NewJobWithEmptyGroupsAsksNothing) {
    TForm1& win = Open();
    Startanewjob1(win)->trigger();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
}

TEST_F(GroupCommandTest, NewJobOnNoKeepsEverythingAndOnYesEmptiesBothGroupsAndFiles) {
    TForm1& win = OpenWithGroups();
    // The answers are used in order, No for the first trigger and Yes for the second.
    desktop.yesNoAnswers = {false, true};
    Startanewjob1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "");
    // The caption stays empty; a screen reader hears what the box is about.
    EXPECT_EQ(desktop.messages[0].spokenCaption, "Start a new job");
    EXPECT_EQ(desktop.messages[0].text, "All data will be deleted !\n     Are you sure ?");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(win.Groups().single.size(), 3u);

    Startanewjob1(win)->trigger();
    EXPECT_TRUE(win.Groups().single.empty());
    EXPECT_TRUE(win.Groups().multiple.empty());
    EXPECT_EQ(ListBox2(win)->model()->rowCount(), 0);
    EXPECT_EQ(ListBox3(win)->model()->rowCount(), 0);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
    // The files are emptied and not removed, so they are still there for the next start.
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_2.tnv"));
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [0 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [0 QSOs]");
}

// At most one of the two lists has a selection. Each press below selects in one list and must
// bring the other one back to -1.
TEST_F(GroupCommandTest, PressInOneListClearsTheOtherAndRightClickSelectsTheRowUnderIt) {
    TForm1& win = OpenWithGroups();
    PressMouse(ListBox2(win), 1, Qt::LeftButton);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);

    // The right button has to select as well, because the pop-up commands work on the selected row
    // and not on the mouse position.
    PressMouse(ListBox3(win), 1, Qt::RightButton);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), -1);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);

    PressMouse(ListBox2(win), 2, Qt::RightButton);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 2);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), -1);

    // The pop-up command then acts on that row.
    CopyCalltoClipboard1(win)->trigger();
    EXPECT_EQ(desktop.clipboard, QStringList({"Q1C"}));
}

}  // namespace
