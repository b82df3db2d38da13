#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/entity_status.h"
#include "award/progress_text.h"
#include "award/sheet_check_fixture.h"
#include "award/sheet_check_rules.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

AwardGrid GridOf(const SheetRowList& rows) {
    return BuildAwardGrid(rows, std::vector<bool>(rows.size(), true), test::SmallCountryList(),
                          test::kFixedToday, EntityStatus(test::SmallEntityTable()));
}

TEST(EntityStatus, KnowsTheDeletedEntitiesAndCountsTheCurrentOnes) {
    const EntityStatus status(test::SmallEntityTable());
    EXPECT_TRUE(status.IsDeleted("East Germany"));
    EXPECT_TRUE(status.IsDeleted("EAST GERMANY"));
    EXPECT_FALSE(status.IsDeleted("Japan"));
    EXPECT_FALSE(status.IsDeleted("Atlantis"));
    EXPECT_EQ(status.CurrentCount(), 2u);  // Japan and Kosovo in the small list
    EXPECT_FALSE(EntityStatus().IsDeleted("East Germany"));
}

TEST(EntityStatus, ANameACurrentEntityAlsoHasStaysCurrent) {
    EntityTable table({{"Comoros", "D6", ",D6,", "411"}});
    table.SetDxccEntities({{"39", "Comoros", true, "", "1975-07-05", ""},
                           {"411", "Comoros", false, "1975-07-06", "", ""},
                           {"155", "West Malaysia", true, "", "1963-09-15", ""}});
    const EntityStatus status(table);
    EXPECT_FALSE(status.IsDeleted("Comoros"));
    EXPECT_TRUE(status.IsDeleted("West Malaysia"));
}

// A deleted and a current entity of one name: a QSO within either's days is within the days
// "Comoros" counts.
TEST(DeletedEntities, ANameOfADeletedAndACurrentEntityCountsOnTheDaysOfEither) {
    EntityTable table({{"Comoros", "D6", ",D6,", "411"}});
    table.SetDxccEntities({{"39", "Comoros", true, "", "1975-07-05", "FH,FB8"},
                           {"411", "Comoros", false, "1975-07-06", "", "D6"},
                           {"155", "West Malaysia", true, "", "1963-09-15", "9M2"}});
    const CalendarDate today{2026, 6, 1};
    EXPECT_FALSE(
        EntityDateError(test::Line("20M", "CW", "70-01-01", "FH8AB", "Comoros"), table, today));
    EXPECT_FALSE(
        EntityDateError(test::Line("20M", "CW", "80-01-01", "D68AB", "Comoros"), table, today));
    EXPECT_TRUE(EntityDateError(test::Line("20M", "CW", "65-01-01", "9M2AB", "West Malaysia"),
                                table, today));
}

// Hand-counted: a deleted entity counts in the all-time totals only, never in the current
// totals or the Challenge, and its row comes after the current ones.
TEST(DeletedEntities, CountInTheAllTimeTotalsOnly) {
    struct Case {
        const char* what;
        SheetRowList rows;
        std::vector<std::string> order;
        size_t mixed, currentMixed, band20, currentBand20, challenge, deleted;
    };
    const std::vector<Case> cases = {
        {"no deleted entity: current and all-time agree",
         {test::QsoRow("20M", "CW", "Japan"), test::QsoRow("40M", "CW", "Spain")},
         {"Japan", "Spain"},
         2,
         2,
         1,
         1,
         2,
         0},
        {"a deleted entity on 20M",
         {test::QsoRow("20M", "CW", "East Germany"), test::QsoRow("20M", "CW", "Japan")},
         {"Japan", "East Germany"},
         2,
         1,
         2,
         1,
         1,
         1},
        {"a deleted entity on several Challenge bands claims no Challenge slot",
         {test::QsoRow("20M", "CW", "East Germany"), test::QsoRow("40M", "PHONE", "East Germany"),
          test::QsoRow("160M", "CW", "east germany")},
         {"East Germany"},
         1,
         0,
         1,
         0,
         0,
         1},
        {"deleted after an entity the list lacks",
         {test::QsoRow("20M", "CW", "East Germany"), test::QsoRow("15M", "CW", "Atlantis"),
          test::QsoRow("20M", "CW", "Spain")},
         {"Spain", "Atlantis", "East Germany"},
         3,
         2,
         2,
         1,
         2,
         1},
    };
    const size_t band20 = *BandColumn("20M");
    for (const Case& c : cases) {
        const AwardGrid grid = GridOf(c.rows);
        std::vector<std::string> order;
        for (const AwardGridRow& row : grid.rows) {
            order.push_back(row.entity);
            EXPECT_EQ(row.deleted, row.entity == "East Germany") << c.what;
        }
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(grid.totals[kMixedColumn], c.mixed) << c.what;
        EXPECT_EQ(grid.currentTotals[kMixedColumn], c.currentMixed) << c.what;
        EXPECT_EQ(grid.totals[band20], c.band20) << c.what;
        EXPECT_EQ(grid.currentTotals[band20], c.currentBand20) << c.what;
        EXPECT_EQ(grid.challenge, c.challenge) << c.what;
        EXPECT_EQ(grid.deletedEntities, c.deleted) << c.what;
    }
}

TEST(DeletedEntities, TextAndCsvMarkThemAndAddTheCurrentLine) {
    const AwardGrid grid =
        GridOf({test::QsoRow("20M", "CW", "East Germany"), test::QsoRow("20M", "CW", "Japan")});
    const std::string csv = ProgressCsv(grid);
    EXPECT_EQ(csv,
              "Entity,Mixed,CW,PHONE,DIGITAL,SAT,160M,80M,40M,30M,20M,17M,15M,12M,10M,6M,2M,70CM\n"
              "Japan,1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0\n"
              "East Germany (deleted),1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0\n"
              "Total,2,2,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0\n"
              "Current,1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0\n"
              "Challenge,1\n");
    const std::string text = ProgressText(grid, GrantedCredits());
    EXPECT_NE(text.find("\nEast Germany (deleted)    1+ 1+"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCurrent                   1  1 "), std::string::npos) << text;
    EXPECT_NE(text.find("DXCC Challenge: 1 band slot."), std::string::npos) << text;
    EXPECT_NE(text.find("1 deleted entity counts in the Total line, not in the Current line, "
                        "the Challenge or the Honor Roll."),
              std::string::npos)
        << text;
}

TEST(DeletedEntities, WithoutThemTheCsvKeepsItsForm) {
    const std::string csv = ProgressCsv(GridOf({test::QsoRow("20M", "CW", "Japan")}));
    EXPECT_EQ(csv.find("Current"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("deleted"), std::string::npos) << csv;
}

}  // namespace
}  // namespace quillmark
