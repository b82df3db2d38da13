#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/sheet_check.h"
#include "award/sheet_check_fixture.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

// A grid whose every row may claim: the rule that decides it is tested on its own.
AwardGrid AllClaimingGrid(const SheetRowList& rows, const CountryList& countries) {
    return BuildAwardGrid(rows, std::vector<bool>(rows.size(), true), countries, test::kFixedToday);
}

size_t Column(std::string_view name) {
    const auto column = AwardColumnOfName(name);
    EXPECT_TRUE(column.has_value()) << "no column " << name;
    return column.value_or(0);
}

// Counts as "Mixed CW PHONE DIGITAL SAT | 160M ... 70CM" for one row.
ColumnCounts Counts(std::initializer_list<std::pair<std::string_view, size_t>> cells) {
    ColumnCounts counts{};
    for (const auto& [name, count] : cells) {
        counts[Column(name)] = count;
    }
    return counts;
}

const CountryList kCountries = {"?????", "Bouvet", "Japan", "Spain"};

TEST(AwardGrid, CountsTheSlotsEachQsoClaims) {
    struct Case {
        const char* what;
        SheetRowList rows;
        ColumnCounts expected;
    };
    const std::vector<Case> cases = {
        {"one QSO claims Mixed, its mode and its band",
         {test::QsoRow("20M", "CW", "Japan")},
         Counts({{"Mixed", 1}, {"CW", 1}, {"20M", 1}})},
        {"a satellite QSO claims Mixed and SAT only",
         {test::QsoRow("2M", "SAT", "Japan")},
         Counts({{"Mixed", 1}, {"SAT", 1}})},
        {"70 cm is a band of its own",
         {test::QsoRow("70CM", "PHONE", "Japan")},
         Counts({{"Mixed", 1}, {"PHONE", 1}, {"70CM", 1}})},
        {"a band no award has claims nothing, as the sheet check sees it",
         {test::QsoRow("4M", "RTTY", "Japan"), test::QsoRow("20M", "CW", "Japan")},
         Counts({{"Mixed", 1}, {"CW", 1}, {"20M", 1}})},
        {"60 m claims Mixed and its mode, and has no column",
         {test::QsoRow("60M", "RTTY", "Japan")},
         Counts({{"Mixed", 1}, {"DIGITAL", 1}})},
        {"several QSOs add up per slot",
         {test::QsoRow("20M", "CW", "Japan"), test::QsoRow("20M", "PHONE", "Japan"),
          test::QsoRow("6M", "CW", "JAPAN")},
         Counts({{"Mixed", 3}, {"CW", 2}, {"PHONE", 1}, {"20M", 2}, {"6M", 1}})},
    };
    for (const Case& c : cases) {
        AwardGrid grid = AllClaimingGrid(c.rows, kCountries);
        ASSERT_EQ(grid.rows.size(), 1u) << c.what;
        EXPECT_EQ(grid.rows[0].entity, "Japan") << c.what;
        EXPECT_EQ(grid.rows[0].counts, c.expected) << c.what;
    }
}

TEST(AwardGrid, RowsFollowTheCountryListAndTotalsCountEntities) {
    const SheetRowList rows = {
        test::QsoRow("20M", "CW", "Spain"),    test::QsoRow("20M", "CW", "Spain"),
        test::QsoRow("2M", "SAT", "Japan"),    test::QsoRow("160M", "CW", "Atlantis"),
        test::QsoRow("10M", "PHONE", "Japan"), test::QsoRow("20M", "CW", "?????"),
        test::QsoRow("40M", "RTTY", "Bouvet"), test::QsoRow("2M", "CW", "Bouvet"),
    };
    AwardGrid grid = AllClaimingGrid(rows, kCountries);
    std::vector<std::string> entities;
    for (const AwardGridRow& row : grid.rows) {
        entities.push_back(row.entity);
    }
    // An entity the list lacks comes last; the unknown entity claims nothing.
    EXPECT_EQ(entities, (std::vector<std::string>{"Bouvet", "Japan", "Spain", "Atlantis"}));
    EXPECT_EQ(grid.unknownEntityQsos, 1u);
    EXPECT_EQ(grid.totals, Counts({{"Mixed", 4},
                                   {"CW", 3},
                                   {"PHONE", 1},
                                   {"DIGITAL", 1},
                                   {"SAT", 1},
                                   {"160M", 1},
                                   {"40M", 1},
                                   {"20M", 1},
                                   {"10M", 1},
                                   {"2M", 1}}));
    // 160M Atlantis, 40M Bouvet, 20M Spain, 10M Japan; 2M is no Challenge band.
    EXPECT_EQ(grid.challenge, 4u);
}

TEST(AwardGrid, SlotsAreGrantedNewOrNeither) {
    AwardGrid grid =
        AllClaimingGrid({test::QsoRow("20M", "CW", "Japan"), test::QsoRow("15M", "CW", "Japan"),
                         test::QsoRow("20M", "CW", "Spain"), test::QsoRow("70CM", "CW", "Spain")},
                        kCountries);
    GrantedCredits granted;
    granted.Grant("JAPAN", Column("Mixed"));
    granted.Grant("Japan", Column("20M"));
    granted.Grant("Japan", Column("40M"));
    const AwardGridRow& japan = grid.rows[0];
    EXPECT_EQ(StateOf(japan, Column("Mixed"), granted), SlotState::Granted);
    EXPECT_EQ(StateOf(japan, Column("40M"), granted), SlotState::Granted);
    EXPECT_EQ(StateOf(japan, Column("CW"), granted), SlotState::New);
    EXPECT_EQ(StateOf(japan, Column("15M"), granted), SlotState::New);
    EXPECT_EQ(StateOf(japan, Column("PHONE"), granted), SlotState::Neither);
    EXPECT_EQ(StateOf(grid.rows[1], Column("70CM"), granted), SlotState::Neither);

    NewCredits fresh = CountNewCredits(grid, granted);
    EXPECT_EQ(fresh.entities, 1u);  // Spain
    EXPECT_EQ(fresh.modes, 2u);     // CW of Japan and of Spain
    EXPECT_EQ(fresh.bands, 2u);     // 15M Japan, 20M Spain; 70 cm has no band award
}

TEST(AwardGrid, QsosOfASlotAreItsRowNumbersInSheetOrder) {
    const SheetRowList rows = {
        test::QsoRow("20M", "CW", "Japan"), test::QsoRow("20M", "SAT", "Japan"),
        test::QsoRow("40M", "CW", "Spain"), test::QsoRow("20M", "PHONE", "japan")};
    EXPECT_EQ(QsosOfSlot(rows, std::vector<bool>(rows.size(), true), test::kFixedToday, "Japan",
                         Column("20M")),
              (std::vector<size_t>{1, 4}));
    EXPECT_EQ(QsosOfSlot(rows, std::vector<bool>(rows.size(), true), test::kFixedToday, "Japan",
                         Column("Mixed")),
              (std::vector<size_t>{1, 2, 4}));
    EXPECT_EQ(QsosOfSlot(rows, std::vector<bool>(rows.size(), true), test::kFixedToday, "Spain",
                         Column("20M")),
              (std::vector<size_t>{}));
}

// What the check calls an error claims nothing in the grid either: the grid asks the check.
TEST(AwardGrid, ARowTheCheckRejectsClaimsNothing) {
    const EntityTable entities = test::SmallEntityTable();
    const CountryList countries = test::SmallCountryList();
    QsoGroup single;
    single.Append(test::Line("20M", "SSB", "24-01-02", "JA2ABC", "Japan"));       // sound
    single.Append(test::Line("15M", "CW", "24-01-01", "ZZ1ZZ", "Atlantis"));      // not listed
    single.Append(test::Line("20M", "CW", "24-02-30", "JA1ABC", "Japan"));        // 30 February
    single.Append(test::Line("40M", "CW", "24-99-01", "EA1ABC", "Spain"));        // month 99
    single.Append(test::Line("4M", "CW", "24-01-01", "K1ABC", "United States"));  // no award
    QsoGroup multiple;
    multiple.Append(test::Line("10M", "CW", "24-01-03", "JA3ABC", "?????"));
    // Before the CW award began: the QSO keeps its entity and band, only the CW slot goes.
    multiple.Append(test::Line("40M", "CW", "74-12-31", "JA4ABC", "Japan"));
    const CheckReferences references{.entities = entities,
                                     .countries = countries,
                                     .today = {2024, 6, 1},
                                     .applicantCall = std::nullopt,
                                     .granted = nullptr};
    const SheetCheck check = CheckSheets(single, multiple, references);
    const std::vector<bool> claiming = ClaimingRows(check);
    EXPECT_EQ(claiming, (std::vector<bool>{true, false, false, false, false, false, true}));

    const SheetRowList rows = BuildSheetRows(single, multiple);
    const AwardGrid grid = BuildAwardGrid(rows, claiming, countries, check.today);
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.rows[0].entity, "Japan");
    EXPECT_EQ(grid.rows[0].counts[Column("20M")], 1u);
    EXPECT_EQ(grid.rows[0].counts[Column("40M")], 1u);
    EXPECT_EQ(grid.rows[0].counts[Column("CW")], 0u);
    EXPECT_EQ(grid.totals[kMixedColumn], check.summary.entities);
    EXPECT_EQ(grid.unknownEntityQsos, 1u);
    EXPECT_EQ(grid.rejectedQsos, 4u);
    EXPECT_EQ(QsosOfSlot(rows, claiming, check.today, "Japan", Column("Mixed")),
              (std::vector<size_t>{1, 7}));
}

}  // namespace
}  // namespace quillmark
