// Where the side windows go: beside the main window's lists, never over them, cascaded so every
// title bar shows, inside the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>

#include "award_progress_window.h"
#include "form_controls.h"
#include "sheet_check_window.h"
#include "side_window_placement.h"
#include "text_viewer.h"
#include "window_fixture.h"

namespace {

// A frame 2 pixels wide with a 20-pixel title bar.
const QMargins kFrame(2, 20, 2, 2);

// Where a side window goes on a 1920 x 1080 screen (a 30-pixel panel at the top) beside a main
// window whose lists leave it a margin of 20 pixels, nothing else open.
struct Placement {
    const char* name;
    QRect mainFrame;
    QSize size;
    QPoint expectedTopLeft;
    QSize expectedSize;
    QPoint expectedMainTopLeft;
};

class PlaceSideWindowTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlaceSideWindowTest, GoesWhereTheScreenHasRoom) {
    const Placement& placement = GetParam();
    const SideWindowScene scene{{0, 30, 1920, 1050},
                                placement.mainFrame,
                                placement.mainFrame.adjusted(20, 150, -20, -40),
                                kFrame,
                                {}};
    const SideWindowPlace place = PlaceSideWindow(scene, placement.size, 480);
    EXPECT_EQ(place.frame.topLeft(), placement.expectedTopLeft);
    EXPECT_EQ(place.frame.size().shrunkBy(kFrame), placement.expectedSize);
    EXPECT_EQ(place.mainTopLeft, placement.expectedMainTopLeft);
}

// The main window of 571 pixels centred leaves 672 and 673 pixels beside it: the findings (900)
// and the grid (1060) are narrowed to the right side rather than hide the Call field and lists.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceSideWindowTest,
    ::testing::Values(Placement{"RightWhereItFits",
                                {100, 100, 575, 496},
                                {900, 520},
                                {675, 100},
                                {900, 520},
                                {100, 100}},
                      Placement{"LeftWhenTheRightIsShort",
                                {1300, 100, 575, 496},
                                {900, 520},
                                {396, 100},
                                {900, 520},
                                {1300, 100}},
                      Placement{"FindingsNarrowedBesideACentredWindow",
                                {672, 100, 575, 496},
                                {900, 520},
                                {1247, 100},
                                {669, 520},
                                {672, 100}},
                      Placement{"GridNarrowedBesideACentredWindow",
                                {672, 100, 575, 496},
                                {1060, 640},
                                {1247, 100},
                                {669, 640},
                                {672, 100}},
                      Placement{"NarrowedOnTheRoomierLeft",
                                {700, 300, 1000, 496},
                                {1060, 640},
                                {0, 300},
                                {696, 640},
                                {700, 300}},
                      // 420 and 450 pixels beside it: the main window goes to the right edge.
                      Placement{"TheMainWindowMovesToTheNearerEdgeWhenNeitherSideHasRoom",
                                {450, 300, 1050, 496},
                                {900, 640},
                                {0, 300},
                                {866, 640},
                                {870, 300}},
                      // Moved to the left edge, the main window leaves 470 pixels beside its
                      // frame and 490 beside its lists: the window covers the margin.
                      Placement{"OverTheMarginBesideTheLists",
                                {200, 300, 1450, 496},
                                {900, 640},
                                {1430, 300},
                                {486, 640},
                                {0, 300}},
                      // No room even beside the lists: as little of them covered as can be.
                      Placement{"TheLeastWidthOnAScreenTooSmall",
                                {100, 300, 1700, 496},
                                {900, 640},
                                {1436, 300},
                                {480, 640},
                                {0, 300}},
                      Placement{"KeptOnTheScreenBelow",
                                {100, 900, 575, 160},
                                {900, 520},
                                {675, 538},
                                {900, 520},
                                {100, 900}},
                      Placement{"ShortenedToTheScreensHeight",
                                {100, 100, 575, 496},
                                {900, 1200},
                                {675, 30},
                                {900, 1028},
                                {100, 100}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST(KeepInside, MovesAndShrinksAFrameIntoTheArea) {
    const QRect available(0, 30, 1366, 738);
    EXPECT_EQ(KeepInside(available, {-100, -50, 724, 622}), QRect(0, 30, 724, 622));
    EXPECT_EQ(KeepInside(available, {1000, 500, 724, 622}), QRect(642, 146, 724, 622));
    EXPECT_EQ(KeepInside(available, {10, 40, 2000, 900}), QRect(0, 30, 1366, 738));
    EXPECT_EQ(KeepInside(available, {10, 40, 100, 100}), QRect(10, 40, 100, 100));
}

// The screens users have, in the pixels the window is laid out in, the main window centred
// where the window manager first puts it, then the findings, the award progress and the
// reconciliation opened one after another.
struct Screen {
    const char* name;
    QRect available;
};

class SideWindowsOnScreensTest : public WindowTest, public ::testing::WithParamInterface<Screen> {
  protected:
    // The lists of the window as built, relative to its frame's corner.
    static QRect ListsInFrame(const TForm1& win) {
        QRect lists;
        for (QListView* list : {ListBox4(win), ListBox2(win), ListBox3(win)}) {
            lists |= QRect(list->mapTo(&win, QPoint(0, 0)), list->size());
        }
        return lists.translated(kFrame.left(), kFrame.top());
    }
};

TEST_P(SideWindowsOnScreensTest, NoneCoversTheListsOrAnotherAndAllStayOnTheScreen) {
    const TForm1& win = Open();
    const QRect available = GetParam().available;
    QRect mainFrame(QPoint(0, 0), win.size().grownBy(kFrame));
    mainFrame.moveCenter(available.center());
    SideWindowScene scene{
        available, mainFrame, ListsInFrame(win).translated(mainFrame.topLeft()), kFrame, {}};
    const QSize sizes[] = {{900, 520}, {1060, 640}, {760, 420}};
    for (const QSize& size : sizes) {
        const SideWindowPlace place = PlaceSideWindow(scene, size, 480);
        const QPoint moved = place.mainTopLeft - scene.mainFrame.topLeft();
        scene.mainFrame.translate(moved);
        scene.lists.translate(moved);
        for (const QRect& open : scene.open) {
            // The main window moves only while nothing is open beside it.
            EXPECT_EQ(moved, QPoint(0, 0));
            // The start of every title bar stays in sight.
            EXPECT_FALSE(place.frame.intersects(QRect(open.topLeft(), QSize(24, kFrame.top()))))
                << size.width();
        }
        EXPECT_TRUE(available.contains(scene.mainFrame)) << size.width();
        EXPECT_TRUE(available.contains(place.frame)) << size.width();
        EXPECT_FALSE(place.frame.intersects(scene.lists)) << size.width();
        EXPECT_GE(place.frame.width(), 480 + 4) << size.width();
        scene.open.push_back(place.frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Placement, SideWindowsOnScreensTest,
                         ::testing::Values(Screen{"Screen1280x1024", {0, 0, 1280, 1024}},
                                           Screen{"Screen1366x768WithAPanel", {0, 0, 1366, 740}},
                                           Screen{"Screen2560x1440AtScale2", {0, 0, 1280, 720}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.name;
                         });

// Through the menus on the test screen: each window has a spot of its own on the screen, and
// the text viewer opened over a main window in the top left corner stays on it too.
class ProgramWindowsTest : public WindowTest {};

TEST_F(ProgramWindowsTest, StayOnTheScreenAndApart) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan")}));
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    TForm1& win = OpenActive();
    const QRect available = win.screen()->availableGeometry();
    FindControl<QAction>(win, "Checktherecordsheets1")->trigger();
    FindControl<QAction>(win, "Awardprogress1")->trigger();
    auto* findings = win.findChild<SheetCheckWindow*>();
    auto* progress = win.findChild<AwardProgressWindow*>();
    ASSERT_NE(findings, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_NE(findings->frameGeometry().topLeft(), progress->frameGeometry().topLeft());
    for (const QWidget* window : {static_cast<QWidget*>(&win), static_cast<QWidget*>(findings),
                                  static_cast<QWidget*>(progress)}) {
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->objectName().toStdString();
    }

    win.move(available.topLeft());
    desktop.openerFails = true;
    desktop.textAnswers = {QString("W1AW")};
    ToNotepadtextfile1(win)->trigger();
    ProcessEvents();
    auto* viewer = win.findChild<TextViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(available.contains(viewer->frameGeometry()));
}

}  // namespace
