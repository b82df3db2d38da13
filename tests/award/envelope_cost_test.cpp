#include <gtest/gtest.h>

#include "award/envelope_cost.h"
#include "core/multiple_cards.h"
#include "sheet_check_fixture.h"

namespace quillmark {
namespace {

using test::Line;

struct FeeCase {
    const char* name;
    FeeTable fees;
    size_t qsos;
    std::optional<std::int64_t> expected;
};

class ApplicationFeeTest : public ::testing::TestWithParam<FeeCase> {};

TEST_P(ApplicationFeeTest, ChargesTheFeePlusEachQsoBeyondThoseIncluded) {
    EXPECT_EQ(ApplicationFee(GetParam().fees, GetParam().qsos), GetParam().expected);
}

constexpr FeeTable kFull{.fee = 2000, .qsosIncluded = 120, .furtherQsoFee = 15};

INSTANTIATE_TEST_SUITE_P(
    Tables, ApplicationFeeTest,
    ::testing::Values(
        FeeCase{"NoTable", {}, 10, std::nullopt},
        FeeCase{"OnlyTheFee", {2000, std::nullopt, std::nullopt}, 10, std::nullopt},
        FeeCase{"NoFurtherFee", {2000, 120, std::nullopt}, 10, std::nullopt},
        FeeCase{"NoIncludedCount", {2000, std::nullopt, 15}, 10, std::nullopt},
        FeeCase{"NoQsos", kFull, 0, 2000}, FeeCase{"UnderTheIncluded", kFull, 119, 2000},
        FeeCase{"ExactlyTheIncluded", kFull, 120, 2000}, FeeCase{"OneOver", kFull, 121, 2015},
        FeeCase{"ManyOver", kFull, 1120, 2000 + 1000 * 15},
        FeeCase{"NoneIncluded", {.fee = 0, .qsosIncluded = 0, .furtherQsoFee = 100}, 3, 300}),
    [](const ::testing::TestParamInfo<FeeCase>& info) { return std::string(info.param.name); });

QsoGroup GroupOf(std::initializer_list<QsoLine> lines) {
    QsoGroup group;
    for (const QsoLine& line : lines) {
        group.Append(line);
    }
    return group;
}

// A card of the multiple list is a run of rows with one call, letter case aside: the same call
// further on is another card.
TEST(EnvelopeCost, MultipleListCardsAreRunsOfOneCall) {
    const QsoGroup multiple = GroupOf({Line("20M", "CW", "24-01-07", "EA1AA", "Spain"),
                                       Line("40M", "CW", "24-01-07", "ea1aa", "Spain"),
                                       Line("40M", "CW", "24-01-08", "DL1AA", "Germany"),
                                       Line("15M", "CW", "24-01-09", "EA1AA", "Spain")});
    EXPECT_EQ(MultipleListCards(multiple), (std::vector<size_t>{1, 1, 2, 3}));
    EXPECT_EQ(MultipleListCards(QsoGroup{}), std::vector<size_t>{});
    EXPECT_EQ(EnvelopeCostOf({}, multiple, {}).multipleCards, 3u);
}

TEST(EnvelopeCost, LinesCountTheCardsTheListsTellAndRemind160M) {
    const QsoGroup single = GroupOf({Line("160M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                     Line("20M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                     Line("160m", "CW", "24-01-06", "JA1XYZ", "Japan")});
    const QsoGroup multiple = GroupOf({Line("160M", "CW", "24-01-07", "EA1AA", "Spain"),
                                       Line("40M", "CW", "24-01-07", "EA1AA", "Spain")});
    const FeeTable fees{.fee = 1250, .qsosIncluded = 3, .furtherQsoFee = 5};
    const EnvelopeCost cost = EnvelopeCostOf(single, multiple, fees);
    EXPECT_EQ(cost.singleRows, 3u);
    EXPECT_EQ(cost.multipleRows, 2u);
    EXPECT_EQ(cost.multipleCards, 1u);
    EXPECT_EQ(cost.qsos160, 3u);
    EXPECT_EQ(EnvelopeCostLines(cost),
              (std::vector<std::string>{
                  "Cards: 4: one per single-QSO row (3) and 1 for the 2 multiple-QSO rows, where "
                  "consecutive rows with the same call share a card",
                  "QSOs on 160M: 3 (their cards go to a card checker who holds 160 m DXCC, or to "
                  "the DXCC desk)",
                  "Fee: 12.60 (12.50 for up to 3 QSOs, 2 further QSOs at 0.05)"}));

    // Without 160M QSOs there is nothing to remind of; without a full table, where to set it.
    const std::vector<std::string> plain = EnvelopeCostLines(
        EnvelopeCostOf(GroupOf({Line("20M", "CW", "24-01-05", "JA1ABC", "Japan")}), {},
                       {1250, std::nullopt, std::nullopt}));
    EXPECT_EQ(plain[1], "QSOs on 160M: 0");
    EXPECT_EQ(plain[2],
              "Fee: not known; set \"Fee\", \"QSOs included\" and \"Fee per further QSO\" under "
              "[Application fees] in quillmark.ini");
}

}  // namespace
}  // namespace quillmark
