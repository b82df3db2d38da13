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

std::string Blanks(size_t count) {
    return std::string(count, ' ');
}

TEST(FormatQsoLine, GivesTheImportAndTheManualForm) {
    struct Case {
        QsoFields fields;
        std::string import;
        std::string manual;
    };
    const std::string longEntity = "Heard and McDonald Islands, a long typed name";
    const Case cases[] = {
        {{"20M", "PHONE", "2020", "05", "19", "K2CNN", "United States of America"},
         " 20M PHONE 20-05-19 K2CNN           United States of America" + Blanks(38),
         " 20M PHONE 20-05-19 K2CNN           United States of America" + Blanks(11)},
        // The import cuts the call to 15 and the entity to 24; manual entry keeps a 16th call
        // character in column 36 and 35 entity characters.
        {{"160M", "CW", "2008", "01", "02", "VP2V/W1ABCDEFGHI", longEntity},
         "160M CW    08-01-02 VP2V/W1ABCDEFGH Heard and McDonald Islan" + Blanks(38),
         "160M CW    08-01-02 VP2V/W1ABCDEFGHIHeard and McDonald Islands, a long "},
        // A control character becomes a blank; a band longer than four keeps its last four.
        {{"70CM", "RTTY", "1999", "12", "31", "Q1\tA", "Italy"},
         "70CM RTTY  99-12-31 Q1 A            Italy" + Blanks(19 + 38),
         "70CM RTTY  99-12-31 Q1 A            Italy" + Blanks(30)},
        {{"2190M", "SAT", "2021", "03", "04", "Q1A", ""},
         "190M SAT   21-03-04 Q1A" + Blanks(13 + 24 + 38),
         "190M SAT   21-03-04 Q1A" + Blanks(13 + 35)},
    };
    for (const Case& c : cases) {
        const QsoLine import = FormatQsoLine(c.fields, LineForm::Import);
        const QsoLine manual = FormatQsoLine(c.fields, LineForm::Manual);
        EXPECT_EQ(import, c.import) << c.fields.call;
        EXPECT_EQ(manual, c.manual) << c.fields.call;
        EXPECT_EQ(import.size(), 98u) << c.fields.call;
        EXPECT_EQ(manual.size(), 71u) << c.fields.call;
    }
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
