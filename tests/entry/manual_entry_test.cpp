#include <gtest/gtest.h>

#include "core/calendar_date.h"
#include "core/errors.h"
#include "entry/manual_entry.h"

namespace quillmark {
namespace {

EntryFields Fields(std::string band, std::string mode, std::string call,
                   std::string country = "Italy") {
    return {std::move(call), std::move(country), "2008", "01", "02",
            std::move(band), std::move(mode)};
}

TEST(BuildEntryLine, PutsEveryFieldAtItsColumns) {
    QsoLine line = BuildEntryLine(Fields("80M", "PHONE", "IK0ABC"));
    EXPECT_EQ(line, " 80M PHONE 08-01-02 IK0ABC          Italy" + std::string(30, ' '));
    ASSERT_EQ(line.size(), 71u);
    EXPECT_EQ(BandOf(line), "80M");
    EXPECT_EQ(ModeOf(line), "PHONE");
    EXPECT_EQ(YearOf(line), "08");
    EXPECT_EQ(MonthOf(line), "01");
    EXPECT_EQ(DayOf(line), "02");
    EXPECT_EQ(CallOf(line), "IK0ABC");
    EXPECT_EQ(EntityOf(line), "Italy");
}

TEST(BuildEntryLine, AlignsEveryBandOnTheRight) {
    struct Case {
        const char* band;
        const char* columns;
    } cases[] = {
        {"160M", "160M "}, {"80M", " 80M "}, {"2M", "  2M "}, {"70CM", "70CM "}, {"6M", "  6M "}};
    for (const auto& c : cases) {
        EXPECT_EQ(BuildEntryLine(Fields(c.band, "CW", "Q1A")).substr(0, 5), c.columns) << c.band;
    }
}

TEST(BuildEntryLine, CutsLongFieldsToTheirWidths) {
    // A 16th call character lands in column 36; readers see the first 15.
    QsoLine line = BuildEntryLine(
        Fields("20M", "CW", "ABCDEFGHIJKLMNOPQ", "A country name typed by the user, too long"));
    ASSERT_EQ(line.size(), 71u);
    EXPECT_EQ(line.substr(20, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(line.substr(36), "A country name typed by the user, t");
    EXPECT_EQ(CallOf(line), "ABCDEFGHIJKLMNO");
}

TEST(BuildEntryLine, EmptyCountryGivesABlankEntity) {
    QsoLine line = BuildEntryLine(Fields("20M", "CW", "Q1A", ""));
    EXPECT_EQ(line.size(), 71u);
    EXPECT_EQ(EntityOf(line), "");
}

TEST(BuildEntryLine, LineBreaksInFieldsCannotSplitTheLine) {
    QsoLine line = BuildEntryLine(Fields("20M", "CW", "Q1\r\nA", "It\taly\n"));
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos);
    EXPECT_EQ(line.size(), 71u);
}

TEST(CheckEntry, NeedsACallAndAKnownCountry) {
    EXPECT_EQ(CheckEntry("", "Italy"), EntryProblem::Call);
    EXPECT_EQ(CheckEntry("", "?????"), EntryProblem::Call);
    EXPECT_EQ(CheckEntry("Q1A", "?????"), EntryProblem::Country);
    EXPECT_EQ(CheckEntry("Q1A", "Italy"), EntryProblem::None);
    // Nothing else is checked: an emptied Country field passes.
    EXPECT_EQ(CheckEntry("Q1A", ""), EntryProblem::None);
}

TEST(FieldsFromLine, ReadsAnImportedLine) {
    std::string line = "  6M RTTY  50-12-31 Q1ABC           Italy" + std::string(57, ' ');
    EntryFields fields = FieldsFromLine(line, {2050, 12, 31});
    EXPECT_EQ(fields.call, "Q1ABC");
    EXPECT_EQ(fields.country, "Italy");
    EXPECT_EQ(fields.year, "2050");
    EXPECT_EQ(fields.month, "12");
    EXPECT_EQ(fields.day, "31");
    EXPECT_EQ(fields.band, "6M");
    EXPECT_EQ(fields.mode, "RTTY");
}

// No QSO lies in the future: a stored year that would lie after today's year is of the century
// before, so an old-timer's 1948 card opens as 1948.
TEST(FieldsFromLine, WidensTheYearSoThatItNeverLiesAfterToday) {
    struct Case {
        CalendarDate today;
        const char* stored;
        const char* year;
    } cases[] = {
        {{2026, 12, 18}, "26", "2026"},  // today's year
        {{2026, 12, 18}, "27", "1927"},  // next year
        {{2026, 12, 18}, "45", "1945"}, {{2026, 12, 18}, "46", "1946"},
        {{2026, 12, 18}, "50", "1950"}, {{2026, 12, 18}, "51", "1951"},
        {{2026, 12, 18}, "00", "2000"}, {{2026, 12, 18}, "99", "1999"},
        {{2026, 1, 1}, "26", "2026"},  // the whole of today's year, from its first day
        {{2050, 6, 1}, "50", "2050"},  // the old 50/51 rule, met again in 2050
        {{2051, 6, 1}, "51", "2051"},   {{2099, 12, 31}, "00", "2000"},
        {{2100, 1, 1}, "00", "2100"},  // a new century
        {{2100, 1, 1}, "01", "2001"},   {{2026, 12, 18}, "ab", "20ab"},
        {{2026, 12, 18}, "5", "205"},   {{2026, 12, 18}, "", "20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WidenYear(c.stored, c.today), c.year) << c.stored << " in " << c.today.year;
        const std::string line = "  6M RTTY  " + std::string(c.stored) + "-01-02 Q1ABC";
        if (std::string_view(c.stored).size() == 2) {
            EXPECT_EQ(FieldsFromLine(line, c.today).year, c.year) << c.stored;
        }
    }
    EXPECT_FALSE(YearAcceptable(WidenYear("ab", {2026, 12, 18})));
}

TEST(FieldsFromLine, ShortOrDamagedLinesGiveEmptyFields) {
    EntryFields fields = FieldsFromLine("160M", {2026, 12, 18});
    EXPECT_EQ(fields.band, "160M");
    EXPECT_EQ(fields.call, "");
    EXPECT_EQ(fields.month, "");
}

TEST(DateFields, AcceptDigitsOnly) {
    for (char c : std::string("0123456789")) {
        EXPECT_TRUE(IsDateFieldCharacter(c)) << c;
    }
    for (char c : std::string("aZ -+.,/\t")) {
        EXPECT_FALSE(IsDateFieldCharacter(c)) << c;
    }
}

TEST(DateFields, YearNeedsFourDigits) {
    EXPECT_TRUE(YearAcceptable("2008"));
    EXPECT_TRUE(YearAcceptable("0001"));
    for (const char* bad : {"", "208", "10000", "20-8", "2O08", " 208"}) {
        EXPECT_FALSE(YearAcceptable(bad)) << bad;
    }
}

TEST(DateFields, MonthAndDayChecksPadAndBound) {
    struct Case {
        const char* text;
        const char* month;
        bool monthOk;
        bool dayOk;
    } cases[] = {
        {"7", "07", true, true},    {"07", "07", true, true},   {"12", "12", true, true},
        {"13", "13", false, true},  {"31", "31", false, true},  {"32", "32", false, false},
        {"0", "00", false, false},  {"00", "00", false, false}, {"", "", false, false},
        {"-1", "-1", false, false}, {"1.", "1.", false, false},
    };
    for (const auto& c : cases) {
        DateFieldCheck month = CheckMonth(c.text);
        EXPECT_EQ(month.text, c.month) << c.text;
        EXPECT_EQ(month.acceptable, c.monthOk) << c.text;
        EXPECT_EQ(CheckDay(c.text).acceptable, c.dayOk) << c.text;
    }
}

TEST(DateStepping, MonthAndDayWrapAndShowTwoDigits) {
    struct Case {
        const char* text;
        StepDirection direction;
        const char* month;
        const char* day;
    } cases[] = {
        {"12", StepDirection::Up, "01", "13"},  {"01", StepDirection::Down, "12", "31"},
        {"", StepDirection::Up, "01", "01"},    {"", StepDirection::Down, "12", "31"},
        {"31", StepDirection::Up, "01", "01"},  {"5", StepDirection::Up, "06", "06"},
        {"09", StepDirection::Up, "10", "10"},  {"10", StepDirection::Down, "09", "09"},
        {"0", StepDirection::Down, "12", "31"}, {"40", StepDirection::Down, "39", "39"},
        {"x", StepDirection::Up, "01", "01"},   {"x", StepDirection::Down, "12", "31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepMonth(c.text, c.direction), c.month) << c.text;
        EXPECT_EQ(StepDay(c.text, c.direction), c.day) << c.text;
    }
}

TEST(DateStepping, YearStartsAt2008AndHasNoUpperBound) {
    EXPECT_EQ(StepYear("", StepDirection::Up), "2009");
    EXPECT_EQ(StepYear("", StepDirection::Down), "2007");
    EXPECT_EQ(StepYear("2024", StepDirection::Up), "2025");
    EXPECT_EQ(StepYear("9999", StepDirection::Up), "10000");
    EXPECT_FALSE(YearAcceptable(StepYear("9999", StepDirection::Up)));
    EXPECT_EQ(StepYear("10000", StepDirection::Down), "9999");
    EXPECT_EQ(StepYear("0", StepDirection::Down), "0");
}

// Lines for the group tests.
QsoLine Entry(const char* band, const char* mode, const char* call) {
    return BuildEntryLine(Fields(band, mode, call));
}

QsoGroup GroupOf(std::initializer_list<QsoLine> lines) {
    QsoGroup group;
    for (const auto& line : lines) {
        group.Append(line);
    }
    return group;
}

TEST(LocateEditedLine, FollowsTheLineOrRefusesWhenItIsGone) {
    QsoLine a = Entry("20M", "CW", "Q1A");
    QsoLine b = Entry("20M", "CW", "Q1B");
    QsoLine c = Entry("20M", "CW", "Q1C");
    QsoGroup group = GroupOf({a, b, c});
    EXPECT_EQ(LocateEditedLine(group, 1, b), 1u);
    // A line was removed in front of it: found at its new place.
    group.Remove(0);
    EXPECT_EQ(LocateEditedLine(group, 1, b), 0u);
    // The line itself was deleted (or moved to the other group).
    group.Remove(0);
    EXPECT_EQ(LocateEditedLine(group, 1, b), std::nullopt);
    EXPECT_EQ(LocateEditedLine(QsoGroup{}, 0, b), std::nullopt);
}

TEST(LocateEditedLine, PrefersTheOpenedOneOfEqualLines) {
    QsoLine a = Entry("20M", "CW", "Q1A");
    QsoGroup group = GroupOf({a, a, a});
    EXPECT_EQ(LocateEditedLine(group, 2, a), 2u);
}

TEST(ReplaceSingleSorted, MovesTheCorrectedLineToItsPlace) {
    QsoLine a = Entry("40M", "CW", "Q1A");
    QsoLine b = Entry("20M", "CW", "Q1B");
    QsoLine c = Entry("10M", "CW", "Q1C");
    struct Case {
        size_t old;
        QsoLine replacement;
        size_t newIndex;
        std::vector<QsoLine> after;
    } cases[] = {
        {0, Entry("15M", "CW", "Q1A"), 1, {b, Entry("15M", "CW", "Q1A"), c}},
        {2, Entry("80M", "CW", "Q1C"), 0, {Entry("80M", "CW", "Q1C"), a, b}},
        {1, Entry("20M", "PHONE", "Q1B"), 1, {a, Entry("20M", "PHONE", "Q1B"), c}},
    };
    for (const auto& test : cases) {
        QsoGroup group = GroupOf({a, b, c});
        EXPECT_EQ(ReplaceSingleSorted(group, test.old, test.replacement), test.newIndex);
        EXPECT_EQ(group.Lines(), test.after);
    }
}

TEST(ReplaceSingleSorted, KeepsTheGroupWhenTheNewLineCannotBePlaced) {
    QsoLine a = Entry("40M", "CW", "Q1A");
    QsoLine b = Entry("20M", "CW", "Q1B");
    QsoGroup group = GroupOf({a, b});
    EXPECT_THROW(ReplaceSingleSorted(group, 0, Entry("", "CW", "Q1A")), ConversionError);
    EXPECT_EQ(group.Lines(), (std::vector<QsoLine>{a, b}));
}

}  // namespace
}  // namespace quillmark
