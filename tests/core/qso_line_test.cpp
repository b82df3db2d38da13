#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/qso_line.h"

namespace quillmark {
namespace {

// Lines as the import writes them: band, mode, date, call, entity at their columns.
std::string Line(std::string_view band, std::string_view mode, std::string_view call) {
    std::string line = std::string(4 - std::min<size_t>(band.size(), 4), ' ');
    line += band.substr(0, 4);
    line += ' ';
    line += std::string(mode) + std::string(5 - std::min<size_t>(mode.size(), 5), ' ');
    line += " 08-01-01 ";
    line += std::string(call) + std::string(16 - std::min<size_t>(call.size(), 16), ' ');
    line += "Italy";
    return line;
}

TEST(QsoLineFields, ReadsEveryFieldByItsColumns) {
    std::string line =
        " 80M PHONE 08-01-02 IK0ABC          Italy                    " + std::string(37, ' ');
    EXPECT_EQ(BandOf(line), "80M");
    EXPECT_EQ(ModeOf(line), "PHONE");
    EXPECT_EQ(YearOf(line), "08");
    EXPECT_EQ(MonthOf(line), "01");
    EXPECT_EQ(DayOf(line), "02");
    EXPECT_EQ(CallOf(line), "IK0ABC");
    EXPECT_EQ(EntityOf(line), "Italy");
}

TEST(QsoLineFields, ShortLinesGiveEmptyFields) {
    EXPECT_EQ(CallOf("160M CW"), "");
    EXPECT_EQ(EntityOf(""), "");
    EXPECT_EQ(ModeOf("160M CW"), "CW");
}

TEST(QsoLineKeys, BandKeysFollowTheColumnRule) {
    struct Case {
        std::string_view band;
        std::optional<int> key;
    } cases[] = {
        {"160M", 160}, {"80M", 80}, {"6M", 6}, {"2M", 2},   {"70CM", 1},
        {"23CM", 23},  {"", {}},    {"M", {}}, {"ABC", {}}, {"-5M", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BandKey(Line(c.band, "CW", "Q1A")), c.key) << c.band;
    }
    EXPECT_THROW(BandKeyOrThrow(Line("XM", "CW", "Q1A")), ConversionError);
}

TEST(QsoLineKeys, ModeRankIsExactAndCaseSensitive) {
    EXPECT_EQ(ModeRank(Line("20M", "PHONE", "Q1A")), 1);
    EXPECT_EQ(ModeRank(Line("20M", "CW", "Q1A")), 2);
    EXPECT_EQ(ModeRank(Line("20M", "RTTY", "Q1A")), 3);
    EXPECT_EQ(ModeRank(Line("20M", "SAT", "Q1A")), 4);
    EXPECT_EQ(ModeRank(Line("20M", "cw", "Q1A")), 4);
}

TEST(QsoLineKeys, CallKeyUsesFifteenColumnsOnly) {
    EXPECT_EQ(CallKey(Line("20M", "CW", "ABCDEFGHIJKLMNOP")), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(CallKey(Line("20M", "CW", "Q1AB")), "Q1AB");
}

}  // namespace
}  // namespace quillmark
