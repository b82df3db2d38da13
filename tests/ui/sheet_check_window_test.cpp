#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "form_controls.h"
#include "sheet_check_window.h"
#include "support/time_zone.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

class SheetCheckMenuTest : public WindowTest {
  protected:
    /// Opens the findings window through the menu.
    SheetCheckWindow* OpenFindings(TForm1& win) {
        FindControl<QAction>(win, "Checktherecordsheets1")->trigger();
        auto* window = win.findChild<SheetCheckWindow*>("SheetCheckWindow");
        EXPECT_NE(window, nullptr);
        return window;
    }
    static QTreeWidget* Findings(SheetCheckWindow& window) {
        return window.findChild<QTreeWidget*>("FindingList");
    }
};

TEST_F(SheetCheckMenuTest, TheItemStandsFirstInTheRecordSheetMenu) {
    TForm1& win = Open();
    auto* menu = FindControl<QMenu>(win, "GenerateRecordSheets1");
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->objectName(), "Checktherecordsheets1");
    EXPECT_EQ(MenuEntries(menu).first(), "Check the record sheets");
}

TEST_F(SheetCheckMenuTest, ListsTheFindingsOverTheSummaryAndChangesNothing) {
    const std::string single = FileText(
        {QsoLineOf("20M", "CW", "JA1ABC", "Japan"), QsoLineOf("20M", "CW", "JA2XYZ", "Japan")});
    const std::string multiple = FileText({QsoLineOf("60M", "CW", "EA1AA", "Spain")});
    folder.Write("qsl_1.tnv", single);
    folder.Write("qsl_2.tnv", multiple);
    folder.Write("quillmark.ini", "[General]\r\nCall=w1aw\r\n");
    TForm1& win = Open();

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Check the record sheets");
    QTreeWidget* list = Findings(*window);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "2");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "note");
    EXPECT_EQ(list->topLevelItem(0)->text(2),
              "adds no credit: Mixed is claimed by No. 1, CW by No. 1, 20M by No. 1");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "3");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "error");
    const QString summary = window->findChild<QPlainTextEdit*>("CheckSummary")->toPlainText();
    EXPECT_TRUE(summary.startsWith("QSOs: 3\nPages: 1\nEntities: 1\n")) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith("Errors: 1, warnings: 0, notes: 1")) << summary.toStdString();
    EXPECT_EQ(folder.Read("qsl_1.tnv"), single);
    EXPECT_EQ(folder.Read("qsl_2.tnv"), multiple);
}

TEST_F(SheetCheckMenuTest, TheStoredCallsignIsChecked) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan")}));
    TForm1& win = Open();

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    QTreeWidget* list = Findings(*window);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "the applicant's callsign is empty");
}

TEST_F(SheetCheckMenuTest, ADoubleClickSelectsTheQsoInItsList) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan"),
                                        QsoLineOf("20M", "CW", "JA2XYZ", "Japan")}));
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("40M", "CW", "EA1AA", "Spain"),
                                        QsoLineOf("60M", "CW", "EA2BB", "Spain")}));
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    TForm1& win = OpenActive();
    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTreeWidget* list = Findings(*window);
    ASSERT_EQ(list->topLevelItemCount(), 2);

    auto doubleClick = [&](int item) {
        const QRect rect = list->visualItemRect(list->topLevelItem(item));
        ASSERT_TRUE(rect.isValid());
        // A user's double-click starts with a click: the list takes the pressed item from it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClick(1);  // No. 4: the second line of the multiple group
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    doubleClick(0);  // No. 2: the second line of the single group
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
}

// The entry fields and the check read one clock; east of UTC in the morning the local date is
// already tomorrow's UTC date, west of it in the evening still yesterday's.
struct ZoneCase {
    const char* name;
    const char* rule;
    int utcHour;  // on 1 March 2026
};

class DefaultDateTest : public SheetCheckMenuTest,
                        public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DefaultDateTest, AQsoEnteredWithTheDefaultDateIsNotInTheFuture) {
    using namespace std::chrono;
    const quillmark::test::TimeZone zone(GetParam().rule);
    const system_clock::time_point now = sys_days{2026y / March / 1} + hours(GetParam().utcHour);
    clock = [now] { return now; };
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    TForm1& win = OpenActive();
    EXPECT_EQ(Edit4(win)->text() + Edit5(win)->text() + Edit6(win)->text(), "20260301");

    Edit3(win)->setText("JA1ABC");
    ComboBox3(win)->setCurrentText("Japan");
    Button5(win)->click();
    ProcessEvents();
    ASSERT_EQ(win.Groups().single.size(), 1u);

    SheetCheckWindow* window = OpenFindings(win);
    ASSERT_NE(window, nullptr);
    QTreeWidget* list = Findings(*window);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        EXPECT_FALSE(list->topLevelItem(i)->text(2).contains("future"))
            << list->topLevelItem(i)->text(2).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DefaultDateTest,
                         ::testing::Values(ZoneCase{"EastMorning", "XST-14", 11},
                                           ZoneCase{"WestEvening", "YST+12", 13}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
