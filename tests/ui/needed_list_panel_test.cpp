/*
 * Checks the panel that lists the entities still needed for an award: its cells, count line,
 * sorting, continent filter and keyboard use. The fixture hands the panel a small made-up list
 * through Show; the tests then work its table and combo boxes as a user would and read the cells
 * back from the table's model. That model follows the current sort and filter, so a row number
 * means a row as shown, not a place in Needed().
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "award/award_slots.h"
#include "needed_list_panel.h"
#include "window_fixture.h"

namespace {

using quillmark::NeededEntity;

const size_t band = quillmark::kFirstBandColumn;
const quillmark::NeededAward kAward{"Challenge", {band, band + 1, band + 2}};

// Four entities on three continents; two name QSOs that claim nothing.
std::vector<NeededEntity> Needed() {
    // One, three, two and one slots, 7 in all. The list is ordered by name, while slot counts, QSO
    // numbers and prefixes each give another order, so a sort that did nothing would show.
    return {{"Austria", "OE", "EU", {band}, {}},
            {"Bolivia", "CP", "SA", {band, band + 1, band + 2}, {{7, "the date is no date"}}},
            {"Chad", "TT", "AF", {band, band + 1}, {}},
            {"Denmark", "OZ", "EU", {band + 1}, {{3, "no entity"}, {9, "no entity"}}}};
}

class NeededListPanelTest : public ::testing::Test {
  protected:
    NeededListPanelTest() {
        EnsureApplication();
        panel.Show(kAward, Needed());
    }

    QStringList Column(int column) const {
        QStringList cells;
        const QAbstractItemModel* model = panel.Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            cells << model->index(row, column).data().toString();
        }
        return cells;
    }

    NeededListPanel panel{{"Mixed", "Challenge", "20M"}, nullptr};
};

TEST_F(NeededListPanelTest, ShowsTheNeededEntitiesWithTheirSlotsAndQsos) {
    EXPECT_EQ(panel.AwardBox()->currentText(), "Challenge");
    EXPECT_EQ(Column(0), QStringList({"Austria", "Bolivia", "Chad", "Denmark"}));
    EXPECT_EQ(Column(1), QStringList({"OE", "CP", "TT", "OZ"}));
    // The first band column is 160M, and the two after it are 80M and 40M.
    EXPECT_EQ(Column(3), QStringList({"160M", "160M 80M 40M", "160M 80M", "80M"}));
    EXPECT_EQ(Column(4),
              QStringList({"", "No. 7: the date is no date", "", "No. 3: no entity (and 1 more)"}));
    EXPECT_EQ(panel.CountLine()->text(),
              "Still needed for Challenge: 7 slots of 4 current entities.");
    EXPECT_EQ(panel.Table()->accessibleName(), "Entities still needed");
    EXPECT_EQ(panel.Table()->model()->headerData(4, Qt::Horizontal).toString(),
              "QSO that claims nothing");
}

TEST_F(NeededListPanelTest, HeadsSortTheRowsAndTheContinentFilters) {
    QTableView* table = panel.Table();
    table->sortByColumn(3, Qt::DescendingOrder);  // by the number of slots, most first
    EXPECT_EQ(Column(0), QStringList({"Bolivia", "Chad", "Austria", "Denmark"}));
    // Denmark has 3 and Bolivia 7. Sorted as text, the empty cells would come first; here Chad and
    // Austria go last, in the order the previous sort left them.
    table->sortByColumn(4, Qt::AscendingOrder);  // by sheet number, none last as they stood
    EXPECT_EQ(Column(0), QStringList({"Denmark", "Bolivia", "Chad", "Austria"}));
    table->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(Column(1), QStringList({"CP", "OE", "OZ", "TT"}));

    QComboBox* continent = panel.ContinentBox();
    continent->setCurrentIndex(continent->findData("EU"));
    EXPECT_EQ(Column(0), QStringList({"Austria", "Denmark"}));
    // The award's totals stay at 7 and 4 under the filter; only the "Shown" part counts the rows
    // left.
    EXPECT_EQ(
        panel.CountLine()->text(),
        "Still needed for Challenge: 7 slots of 4 current entities. Shown: 2 in Europe (EU).");
    // A new list keeps the sort and the continent.
    panel.Show(kAward, Needed());
    EXPECT_EQ(Column(0), QStringList({"Austria", "Denmark"}));
    // None of the four entities lies in this continent, so the table is empty; index 0 lifts the
    // filter.
    continent->setCurrentIndex(continent->findData("AN"));
    EXPECT_TRUE(Column(0).isEmpty());
    continent->setCurrentIndex(0);
    EXPECT_EQ(Column(0).size(), 4);
}

TEST_F(NeededListPanelTest, EnterOnARowChoosesItsQsoAndTabLeavesTheTable) {
    QWidget window;
    QPushButton* after = ShowWithFieldAfter(window, panel);
    QSignalSpy qso(&panel, &NeededListPanel::qsoChosen);
    QSignalSpy award(&panel, &NeededListPanel::awardChosen);

    QTableView* table = panel.Table();
    table->setFocus();
    // Row 3 is Denmark, which names QSOs 3 and 9; the signal carries the first of them.
    table->setCurrentIndex(table->model()->index(3, 0));
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_EQ(qso.size(), 1);
    EXPECT_EQ(qso[0][0].value<size_t>(), 3u);
    table->setCurrentIndex(table->model()->index(0, 2));
    QTest::keyClick(table, Qt::Key_Space);  // Austria names no QSO
    EXPECT_EQ(qso.size(), 1);

    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());

    panel.AwardBox()->setFocus();
    QTest::keyClick(panel.AwardBox(), Qt::Key_Down);
    ASSERT_EQ(award.size(), 1);
    EXPECT_EQ(award[0][0].toString(), "20M");
    // A widget deletes its children, but the panel is a member of the fixture, so it has to leave
    // the window before the window is destroyed.
    panel.setParent(nullptr);
}

}  // namespace
