#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mailmerge/merge_source.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

using test::MakeQsoLine;
using test::MakeRows;

struct SourceCase {
    size_t rows;
    size_t fillers;
    size_t pages;
};

class MergeSourceSizes : public ::testing::TestWithParam<SourceCase> {};

TEST_P(MergeSourceSizes, RecordsCarryTheirPageAndFillersCompleteTheLastPage) {
    const SourceCase c = GetParam();
    const std::vector<std::string> lines = BuildMergeSource(MakeRows(c.rows), "DL1XYZ");

    ASSERT_EQ(lines.size(), 1 + c.rows + c.fillers);
    EXPECT_EQ(lines[0],
              "ID,BAND,MODE,CALL,YEAR,MONTH,DAY,COUNTRY,OPERATOR,PAGE_NUMBER,TOTAL_PAGES");
    for (size_t n = 1; n <= c.rows; ++n) {
        const std::string page = std::to_string((n - 1) / 25 + 1);
        EXPECT_EQ(lines[n], std::to_string(n) + ",20M,CW,K" + std::to_string(n) +
                                ",08,03,05,England,DL1XYZ," + page + "," + std::to_string(c.pages));
    }
    for (size_t i = 1 + c.rows; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], "-,-,-,-,-,-,-,-,,");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MergeSourceSizes,
                         ::testing::Values(SourceCase{1, 24, 1}, SourceCase{25, 0, 1},
                                           SourceCase{26, 24, 2}, SourceCase{50, 0, 2},
                                           SourceCase{51, 24, 3}),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return std::to_string(info.param.rows) + "Rows";
                         });

TEST(MergeSource, NumberingRunsFromTheSingleIntoTheMultipleGroup) {
    QsoGroup single;
    QsoGroup multiple;
    for (const char* call : {"S1", "S2", "S3"}) {
        single.Append(MakeQsoLine("20M", "CW", call, "Japan"));
    }
    for (const char* call : {"M1", "M2"}) {
        multiple.Append(MakeQsoLine("40M", "PHONE", call, "Spain"));
    }

    const std::vector<std::string> lines =
        BuildMergeSource(BuildSheetRows(single, multiple), "DL1XYZ");

    ASSERT_EQ(lines.size(), 1u + 5 + 20);
    EXPECT_EQ(lines[1], "1,20M,CW,S1,08,03,05,Japan,DL1XYZ,1,1");
    EXPECT_EQ(lines[3], "3,20M,CW,S3,08,03,05,Japan,DL1XYZ,1,1");
    EXPECT_EQ(lines[4], "4,40M,PHONE,M1,08,03,05,Spain,DL1XYZ,1,1");
    EXPECT_EQ(lines[5], "5,40M,PHONE,M2,08,03,05,Spain,DL1XYZ,1,1");
    EXPECT_EQ(lines[6], "-,-,-,-,-,-,-,-,,");
}

TEST(MergeSource, DateIsYearMonthDayAndAnEmptyCallsignLeavesItsFieldEmpty) {
    const SheetRowList rows = {SheetRowOf(MakeQsoLine("6M", "SSB", "EA8AB", "Canary Is."))};

    EXPECT_EQ(BuildMergeSource(rows, "")[1], "1,6M,SSB,EA8AB,08,03,05,Canary Is.,,1,1");
}

TEST(MergeSource, ACommaInsideAValueCannotShiftTheFieldsAfterIt) {
    const SheetRowList rows = {SheetRowOf(MakeQsoLine("20M", "CW", "K1,AB", "Bonaire, Curacao"))};

    const std::string line = BuildMergeSource(rows, "DL1X,Y")[1];

    EXPECT_EQ(line, "1,20M,CW,K1,08,03,05,Bonaire,DL1X,1,1");
}

TEST(MergeSource, NoRowsGiveOnlyTheHeader) {
    EXPECT_EQ(BuildMergeSource({}, "DL1XYZ").size(), 1u);
}

// The lines of the first rows are those the rows alone make, whatever the page count of all
// of them (more digits, the same, or a filled last page).
TEST(MergeSource, TheFirstRowsGetTheLinesTheyMakeAlone) {
    const std::pair<size_t, size_t> cases[] = {{260, 225}, {260, 250}, {30, 26}, {30, 25},
                                               {30, 1},    {30, 0},    {1, 1}};
    for (const auto& [all, first] : cases) {
        SCOPED_TRACE(std::to_string(first) + " of " + std::to_string(all));
        EXPECT_EQ(MergeSourceOfFirstRows(BuildMergeSource(MakeRows(all), "DL1XYZ"), first),
                  BuildMergeSource(MakeRows(first), "DL1XYZ"));
    }
}

}  // namespace
}  // namespace quillmark
