#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/award_slots.h"
#include "award/award_thresholds.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

TEST(AwardThresholds, TheShippedTableHoldsEveryAward) {
    const AwardRules rules = ReadAwardRules(test::SourceDataFolder());
    std::vector<std::string> names;
    for (const AwardRule& rule : rules) {
        names.push_back(rule.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "Mixed", "Phone", "CW",          "Digital",   "Satellite",  "160M",         "80M",
                  "40M",   "30M",   "20M",         "17M",       "15M",        "12M",          "10M",
                  "6M",    "2M",    "5-Band DXCC", "Challenge", "Honor Roll", "Honor Roll #1"}));
    EXPECT_TRUE(rules[0].allTime);
    EXPECT_EQ(rules[0].columns, std::vector<size_t>{kMixedColumn});
    const AwardRule& fiveBand = rules[16];
    EXPECT_EQ(fiveBand.measure, AwardMeasure::Bands);
    EXPECT_FALSE(fiveBand.allTime);
    EXPECT_EQ(fiveBand.columns,
              (std::vector<size_t>{*BandColumn("80M"), *BandColumn("40M"), *BandColumn("20M"),
                                   *BandColumn("15M"), *BandColumn("10M")}));
    EXPECT_EQ(fiveBand.furtherColumns.size(), 6u);
    const AwardRule& challenge = rules[17];
    EXPECT_EQ(challenge.measure, AwardMeasure::Sum);
    EXPECT_EQ(challenge.columns.size(), 10u);
    for (size_t column : challenge.columns) {
        EXPECT_TRUE(IsChallengeColumn(column)) << AwardColumnName(column);
    }
    EXPECT_FALSE(rules[18].allTime);
}

// Where the next step lies and how many slots are missing, at the edges of each kind of step.
TEST(AwardThresholds, NextStepAtTheEdges) {
    struct Case {
        const char* name;
        const char* steps;
        size_t count;
        size_t currentEntities;
        std::optional<size_t> next;
    };
    const char* kMixed = "100 150 200 250 275 300+/5";
    const char* kBand = "100-200/25 210-250/10 255-300/5";
    const std::vector<Case> cases = {
        {"NoneYetGivesTheBasicAward", kMixed, 0, 340, 100},
        {"OneShortOfTheBasicAward", kMixed, 99, 340, 100},
        {"ExactlyAtTheBasicAwardGivesTheNextSticker", kMixed, 100, 340, 150},
        {"BetweenNumbers", kMixed, 251, 340, 275},
        {"JustBelowTheOpenSteps", kMixed, 299, 340, 300},
        {"ExactlyAtTheStartOfTheOpenSteps", kMixed, 300, 340, 305},
        {"InsideTheOpenSteps", kMixed, 338, 340, 340},
        {"OpenStepsHaveNoEnd", kMixed, 400, 340, 405},
        {"ExactlyAtARangeStep", kBand, 125, 340, 150},
        {"FromOneRangeToTheNext", kBand, 200, 340, 210},
        {"ExactlyAtTheLastStep", kBand, 300, 340, std::nullopt},
        {"BeyondTheLastStep", kBand, 320, 340, std::nullopt},
        {"HonorRollBelow", "current-9 current", 330, 340, 331},
        {"HonorRollReachedGivesNumberOne", "current-9 current", 331, 340, 340},
        {"NumberOneReached", "current-9 current", 340, 340, std::nullopt},
        {"CurrentEntitiesUnknown", "current-9", 10, 0, std::nullopt},
        {"ChallengeEndorsements", "1000+/500", 1499, 340, 1500},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("Test | Mixed | all-time | ") + c.steps;
        const AwardRules rules = ParseAwardRules(line, "table");
        EXPECT_EQ(NextStep(rules.at(0).steps, c.count, c.currentEntities), c.next) << c.name;
    }
}

// A damaged table names the file, the line and the fault, whatever the line holds.
struct DamagedCase {
    const char* name;
    const char* text;
    const char* message;
};

class DamagedTable : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTable, IsReportedWithItsLine) {
    try {
        ParseAwardRules(GetParam().text, "dxcc_awards.tnv");
        FAIL() << "no error";
    } catch (const AwardTableError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AwardThresholds, DamagedTable,
    ::testing::Values(
        DamagedCase{"Empty", "# only a comment\n\n", "dxcc_awards.tnv names no award."},
        DamagedCase{"TooFewFields", "# awards\nMixed | Mixed | 100\n",
                    "dxcc_awards.tnv, line 2: not \"name | counts | entities | steps\"."},
        DamagedCase{"UnknownColumn", "Mixed | Mixed | all-time | 100\n60M | 60M | all-time | 100\n",
                    "dxcc_awards.tnv, line 2: \"60M\" is no award column."},
        DamagedCase{"NoAwardFor70cm", "70CM | 70CM | all-time | 100\n",
                    "dxcc_awards.tnv, line 1: \"70CM\" is no award column."},
        DamagedCase{"SeveralColumnsWithoutAKind", "X | 20M 40M | current | 100\n",
                    "dxcc_awards.tnv, line 1: several columns need \"sum\" or \"bands\" before "
                    "them."},
        DamagedCase{"KindWithoutColumns", "X | sum | current | 100\n",
                    "dxcc_awards.tnv, line 1: \"sum\" names no column."},
        DamagedCase{"BadEntities", "X | Mixed | deleted | 100\n",
                    "dxcc_awards.tnv, line 1: entities must be \"all-time\" or \"current\", not "
                    "\"deleted\"."},
        DamagedCase{"NoSteps", "X | Mixed | current |  \n",
                    "dxcc_awards.tnv, line 1: the award has no step."},
        DamagedCase{"StepNoNumber", "X | Mixed | current | 100 1x0\n",
                    "dxcc_awards.tnv, line 1: \"1x0\" is no step."},
        DamagedCase{"StepZeroBy", "X | Mixed | current | 300+/0\n",
                    "dxcc_awards.tnv, line 1: \"300+/0\" is no step."},
        DamagedCase{"RangeBackwards", "X | Mixed | current | 200-100/25\n",
                    "dxcc_awards.tnv, line 1: \"200-100/25\" is no step."},
        DamagedCase{"CurrentPlus", "X | Mixed | current | current+9\n",
                    "dxcc_awards.tnv, line 1: \"current+9\" is no step."},
        DamagedCase{"HugeNumber", "X | Mixed | current | 99999999999999999999999\n",
                    "dxcc_awards.tnv, line 1: \"99999999999999999999999\" is no step."},
        DamagedCase{"NoName", " | Mixed | current | 100\n",
                    "dxcc_awards.tnv, line 1: the award has no name."}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(AwardThresholds, AMissingTableIsReported) {
    test::TempFolder folder;
    try {
        ReadAwardRules(folder.path());
        FAIL() << "no error";
    } catch (const AwardTableError& error) {
        EXPECT_NE(std::string(error.what()).find("dxcc_awards.tnv is missing"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace quillmark
