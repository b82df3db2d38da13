#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/award_slots.h"

namespace quillmark {
namespace {

std::vector<std::string> ColumnNames(std::string_view band, std::string_view mode) {
    std::vector<std::string> names;
    for (size_t column : ColumnsOfQso(band, mode)) {
        names.emplace_back(AwardColumnName(column));
    }
    return names;
}

TEST(AwardSlots, AQsoClaimsMixedItsModeAndItsBand) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(ColumnNames("20M", "CW"), (Names{"Mixed", "CW", "20M"}));
    EXPECT_EQ(ColumnNames("2M", "SAT"), (Names{"Mixed", "SAT"}));
    EXPECT_EQ(ColumnNames("10M", "FT8"), (Names{"Mixed", "10M"}));
}

TEST(AwardSlots, SeventyCentimetresAndSixtyMetresHaveNoBandAward) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(ColumnNames("70cm", "phone"), (Names{"Mixed", "PHONE", "70CM"}));
    EXPECT_EQ(ColumnNames("60M", "CW"), (Names{"Mixed", "CW"}));
    EXPECT_EQ(ColumnNames("60m", "SAT"), (Names{"Mixed", "SAT"}));
    EXPECT_EQ(ColumnNames("23CM", "CW"), Names{});
    EXPECT_TRUE(CountsForDxcc("70CM"));
    EXPECT_TRUE(CountsForDxcc("2m"));
    EXPECT_TRUE(CountsForDxcc("60M"));
    EXPECT_FALSE(CountsForDxcc("4M"));
    EXPECT_EQ(CreditColumnsOfQso("60M", "PHONE").count, 2u);
    EXPECT_FALSE(HasAward(*BandColumn("70CM")));
    EXPECT_TRUE(HasAward(*BandColumn("2M")));
    EXPECT_EQ(CreditColumnsOfQso("70CM", "CW").count, 2u);
}

TEST(AwardSlots, ChallengeCountsTheBandsFrom160To6Metres) {
    EXPECT_TRUE(IsChallengeColumn(*BandColumn("160M")));
    EXPECT_TRUE(IsChallengeColumn(*BandColumn("6M")));
    EXPECT_FALSE(IsChallengeColumn(*BandColumn("2M")));
    EXPECT_FALSE(IsChallengeColumn(*ModeColumn("CW")));
    EXPECT_FALSE(IsChallengeColumn(kMixedColumn));
}

TEST(AwardSlots, FirstClaimsNamesTheEarlierRowOfEachSlot) {
    FirstClaims claims;
    auto cw20 = ColumnsOfQso("20M", "CW");
    auto ssb20 = ColumnsOfQso("20M", "PHONE");
    EXPECT_EQ(claims.Claim("Japan", cw20, 1), (std::array<size_t, 3>{0, 0, 0}));
    EXPECT_EQ(claims.Claim("Japan", ssb20, 2), (std::array<size_t, 3>{1, 0, 1}));
    EXPECT_EQ(claims.Claim("Japan", cw20, 3), (std::array<size_t, 3>{1, 1, 1}));
    EXPECT_EQ(claims.Claim("Spain", cw20, 4), (std::array<size_t, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace quillmark
