/*
 * Checks the tab that lists, for each award, what is granted and how far the next step is, and the
 * grid rows that depend on deleted entities. The fixture copies the program's own entity and award
 * tables beside small test lists before the form opens, so the expected steps come from the real
 * tables. One test then changes the lists and another damages the award table, to see the
 * standings recounted or replaced by a fault text.
 */
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "award_progress_window.h"
#include "award_standings_panel.h"
#include "form_controls.h"
#include "group_document.h"
#include "window_fixture.h"

namespace {

// East Germany (deleted) and Japan on 20 m, Spain on 40 m; Japan granted on Mixed.
class AwardStandingsPanelTest : public WindowTest {
  protected:
    // Both tables must be in place before the form opens. The East Germany QSO is dated 1985, when
    // that entity still existed.
    AwardStandingsPanelTest() {
        for (const char* name : {"dxcc_entities.tnv", "dxcc_awards.tnv"}) {
            std::filesystem::copy_file(quillmark::test::BuiltProgramFolder() / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        folder.Write("qsl_1.tnv",
                     FileText({QsoLineOf("20M", "CW", "Y21A", "East Germany", "85-01-02"),
                               QsoLineOf("40M", "CW", "EA1A", "Spain"),
                               QsoLineOf("20M", "CW", "JA1A", "Japan")}));
        folder.Write("qsl_2.tnv", "");
        folder.Write("granted_credits.tnv", "Mixed,Japan\r\n");
    }

    AwardProgressWindow& OpenProgress() { return OpenAwardProgressOf(Open()); }

    // The cells of an award's row: granted, after pending, if granted, next step, missing.
    static QStringList RowOf(const QTableWidget& table, const QString& award) {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 0)->text() == award) {
                QStringList cells;
                for (int column = 1; column < table.columnCount(); ++column) {
                    cells << table.item(row, column)->text();
                }
                return cells;
            }
        }
        // An award that is missing gives a single cell naming it, so the comparison fails with a
        // readable message.
        return {"no row " + award};
    }
};

TEST_F(AwardStandingsPanelTest, ATabShowsWhereEachAwardStands) {
    AwardProgressWindow& progress = OpenProgress();
    auto* tabs = progress.findChild<QTabWidget*>("ProgressTabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "&Where each award stands");
    EXPECT_EQ(tabs->widget(1), progress.Standings());
    // isHidden() is asked because this tab is not the current one: isVisible() would be false here
    // whatever the label's own state.
    EXPECT_TRUE(progress.Standings()->Fault()->isHidden());

    const QTableWidget& table = *progress.Standings()->Table();
    EXPECT_EQ(table.rowCount(), 20);
    // All three entities count for Mixed, the deleted one too: 3 if granted, and 100 - 3 = 97
    // missing. On 20M it is East Germany and Japan, so 98 are missing.
    EXPECT_EQ(RowOf(table, "Mixed"), QStringList({"1", "1", "3", "100", "97"}));
    EXPECT_EQ(RowOf(table, "20M"), QStringList({"0", "0", "2", "100", "98"}));
    // Current entities only: East Germany never counts.
    EXPECT_EQ(RowOf(table, "Challenge"), QStringList({"0", "0", "2", "1000", "998"}));
    // Honor Roll leaves out the deleted entity as well: Japan and Spain make 2, and 331 - 2 = 329.
    EXPECT_EQ(RowOf(table, "Honor Roll"), QStringList({"1", "1", "2", "331", "329"}));
    EXPECT_TRUE(progress.findChild<QLabel*>("StandingsNote")->text().contains("Challenge"));

    // The deleted entity's row comes last, marked, and the Current row follows the Total.
    QTableWidget* grid = progress.Grid();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->verticalHeaderItem(2)->text(), "East Germany (deleted)");
    EXPECT_EQ(grid->verticalHeaderItem(3)->text(), "Total");
    EXPECT_EQ(grid->verticalHeaderItem(4)->text(), "Current");
    EXPECT_EQ(grid->item(3, 0)->text(), "3");
    // Total counts all 3 entities, Current only the 2 that are not deleted.
    EXPECT_EQ(grid->item(4, 0)->text(), "2");
}

TEST_F(AwardStandingsPanelTest, TheStandingsCountAgainWhenTheListsChange) {
    AwardProgressWindow& progress = OpenProgress();
    // Spain is the last line of the single list: 40M after both 20M QSOs.
    ASSERT_TRUE(form->Document().Delete(quillmark::GroupKind::Single, 2).Changed());
    ProcessEvents();
    // One entity fewer takes the count from 3 to 2 and the missing ones from 97 to 98; the granted
    // 1 stays.
    EXPECT_EQ(RowOf(*progress.Standings()->Table(), "Mixed"),
              QStringList({"1", "1", "2", "100", "98"}));
}

TEST_F(AwardStandingsPanelTest, ADamagedStepsTableIsSaidInPlaceOfTheStandings) {
    // Replaces the table copied by the constructor, so it must come before the window is opened.
    // The step is written with two letters o in place of zeros.
    folder.Write("dxcc_awards.tnv", "Mixed | Mixed | all-time | 1oo\n");
    AwardProgressWindow& progress = OpenProgress();
    QLabel* fault = progress.Standings()->Fault();
    EXPECT_FALSE(fault->isHidden());
    EXPECT_TRUE(fault->text().contains("dxcc_awards.tnv, line 1: \"1oo\" is no step."))
        << fault->text().toStdString();
    EXPECT_TRUE(progress.Standings()->Table()->isHidden());
    // The grid itself is unharmed.
    EXPECT_EQ(progress.Grid()->verticalHeaderItem(0)->text(), "Japan");
}

}  // namespace
