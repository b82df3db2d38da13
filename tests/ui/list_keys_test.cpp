// The two QSO lists worked from the keyboard alone.
#include <QAction>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QTest>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

// Opens with two rows in each list, the least that leaves room to move a row. The files are
// written in the constructor, so they exist before a test opens the window.
class ListKeysTest : public WindowTest {
  protected:
    ListKeysTest() {
        folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan"),
                                            QsoLineOf("20M", "CW", "JA2XYZ", "Japan")}));
        folder.Write("qsl_2.tnv", FileText({QsoLineOf("40M", "CW", "EA1AA", "Spain"),
                                            QsoLineOf("40M", "CW", "EA2BB", "Spain")}));
    }
};

TEST_F(ListKeysTest, OneSelectedRowIsShownAtATime) {
    TForm1& win = OpenActive();
    ListBox3(win)->setFocus();
    QTest::keyClick(ListBox3(win), Qt::Key_Down);
    // Asserted first: without a selection here, the -1 expected below would prove nothing.
    ASSERT_NE(win.SelectedRow(GroupKind::Multiple), -1);
    ListBox2(win)->setFocus();
    QTest::keyClick(ListBox2(win), Qt::Key_Down);
    EXPECT_NE(win.SelectedRow(GroupKind::Single), -1);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), -1);
    // A row chosen for the user (from the findings, say) counts alike.
    win.SelectRow(GroupKind::Multiple, 1);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), -1);
}

TEST_F(ListKeysTest, CtrlUpAndDownMoveTheMultipleListsRowAndTheMenuShowsThem) {
    TForm1& win = OpenActive();
    auto* up = FindControl<QAction>(win, "MoveQSOup1");
    auto* down = FindControl<QAction>(win, "MoveQSOdown1");
    EXPECT_EQ(up->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    EXPECT_EQ(down->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Down));
    EXPECT_TRUE(up->isShortcutVisibleInContextMenu());

    ListBox3(win)->setFocus();
    // Row 1 is EA2BB, the last row, so it can only go up.
    win.SelectRow(GroupKind::Multiple, 1);
    QTest::keyClick(ListBox3(win), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NE(win.Groups().multiple[0].find("EA2BB"), std::string::npos);
    // The selection follows the QSO to row 0, so Ctrl+Down acts on EA2BB again and restores the
    // old order.
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 0);
    QTest::keyClick(ListBox3(win), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_NE(win.Groups().multiple[0].find("EA1AA"), std::string::npos);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
}

TEST_F(ListKeysTest, TheListWithTheFocusIsMarked) {
    TForm1& win = OpenActive();
    // Neither list selected, so only the focus can tell the pictures apart.
    ListBox2(win)->setFocus();
    // The focus change has to reach the widget before its picture is taken.
    ProcessEvents();
    const QImage focused = ListBox2(win)->grab().toImage();
    ListBox3(win)->setFocus();
    ProcessEvents();
    const QImage unfocused = ListBox2(win)->grab().toImage();
    // QImage compares pixels, so any visible mark will do; the test does not fix how it looks.
    EXPECT_NE(focused, unfocused);
}

}  // namespace
