#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "award/envelope_selection.h"
#include "award/sheet_check.h"
#include "award/sheet_check_text.h"
#include "entities/cty_age.h"
#include "sheet_check_fixture.h"

namespace quillmark {
namespace {

using test::Line;
using Lines = std::vector<std::string>;

constexpr CalendarDate kToday{2026, 12, 15};

QsoGroup GroupOf(const Lines& lines) {
    QsoGroup group;
    for (const std::string& line : lines) {
        group.Append(line);
    }
    return group;
}

SheetCheck Check(const Lines& single, const Lines& multiple,
                 std::optional<std::string> applicantCall = std::nullopt,
                 const GrantedCredits* granted = nullptr) {
    static const EntityTable entities = test::SmallEntityTable();
    static const CountryList countries = test::SmallCountryList();
    return CheckSheets(GroupOf(single), GroupOf(multiple),
                       {entities, countries, kToday, std::move(applicantCall), granted});
}

Lines FindingLines(const SheetCheck& check) {
    Lines lines;
    for (const Finding& finding : check.findings) {
        lines.push_back(FindingLine(finding));
    }
    return lines;
}

struct RowCase {
    const char* what;
    std::string line;
    Lines findings;  // of the one row the sheets hold
};

void ExpectRowCases(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        EXPECT_EQ(FindingLines(Check({}, {c.line})), c.findings) << c.what;
    }
}

TEST(SheetCheck, DatesMustBeCalendarDatesNotAfterToday) {
    ExpectRowCases({
        {"leap day", Line("20M", "CW", "24-02-29", "JA1ABC", "Japan"), {}},
        {"leap day of 2000", Line("20M", "CW", "00-02-29", "JA1ABC", "Japan"), {}},
        {"29 February of a common year",
         Line("20M", "CW", "23-02-29", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2023-02-29 is not a calendar date"}},
        {"30 February",
         Line("20M", "CW", "24-02-30", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2024-02-30 is not a calendar date"}},
        {"month 13",
         Line("20M", "CW", "24-13-01", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2024-13-01 is not a calendar date"}},
        {"day 00",
         Line("20M", "CW", "24-01-00", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2024-01-00 is not a calendar date"}},
        {"not digits",
         Line("20M", "CW", "2x-01-05", "JA1ABC", "Japan"),
         {"No. 1: error: the date \"2x-01-05\" (YY-MM-DD) is not a calendar date"}},
        {"today", Line("20M", "CW", "26-12-15", "JA1ABC", "Japan"), {}},
        {"tomorrow",
         Line("20M", "CW", "26-12-16", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2026-12-16 lies in the future (today is 2026-12-15)"}},
        {"51 is 1951", Line("20M", "PHONE", "51-01-01", "JA1ABC", "Japan"), {}},
    });
}

// The century is not stored, and no QSO lies in the future: a two-digit year that would lie
// after today's year is of the century before.
TEST(SheetCheck, TwoDigitYearsAfterTodaysYearAreOfTheCenturyBefore) {
    ExpectRowCases({
        {"today's year", Line("20M", "PHONE", "26-01-01", "JA1ABC", "Japan"), {}},
        {"later in today's year stays this year, and in the future",
         Line("20M", "PHONE", "26-12-31", "JA1ABC", "Japan"),
         {"No. 1: error: the date 2026-12-31 lies in the future (today is 2026-12-15)"}},
        {"next year is 1927, before the award",
         Line("20M", "PHONE", "27-01-01", "JA1ABC", "Japan"),
         {"No. 1: error: the date 1927-01-01 lies before 1945-11-15, when QSOs began to count "
          "for DXCC"}},
        {"45 before the award began",
         Line("20M", "PHONE", "45-11-14", "JA1ABC", "Japan"),
         {"No. 1: error: the date 1945-11-14 lies before 1945-11-15, when QSOs began to count "
          "for DXCC"}},
        {"45 on the award's first day", Line("20M", "PHONE", "45-11-15", "JA1ABC", "Japan"), {}},
        {"46 is 1946", Line("20M", "PHONE", "46-06-12", "JA1ABC", "Japan"), {}},
        {"50 is 1950", Line("20M", "PHONE", "50-01-01", "JA1ABC", "Japan"), {}},
        {"51 is 1951", Line("20M", "PHONE", "51-01-01", "JA1ABC", "Japan"), {}},
        {"a CW QSO of 1948 claims no CW slot",
         Line("20M", "CW", "48-06-12", "JA1ABC", "Japan"),
         {"No. 1: error: the date 1948-06-12 lies before 1975-01-01, when the CW award began: "
          "this QSO claims no slot of it"}},
    });
}

// A 1948 QSO claims its slots in the check, the grid and the envelope alike.
TEST(SheetCheck, AQsoOf1948ClaimsItsSlots) {
    const SheetCheck check = Check({Line("20M", "PHONE", "48-06-12", "JA1ABC", "Japan")}, {});
    EXPECT_EQ(check.claiming, std::vector<bool>{true});
    EXPECT_EQ(check.summary.entities, 1u);
    EXPECT_EQ(check.summary.entitiesByMode[1], 1u);  // PHONE
}

// The days an entity counts, and the days the CW and Satellite awards count from.
TEST(SheetCheck, DatesOfEntitiesAndModeAwards) {
    ExpectRowCases({
        {"Kosovo before it counts",
         Line("20M", "PHONE", "10-05-01", "Z60AA", "Kosovo"),
         {"No. 1: error: the date 2010-05-01 lies outside the days \"Kosovo\" counts for DXCC "
          "(from 2018-01-21)"}},
        {"Kosovo on its first day", Line("20M", "PHONE", "18-01-21", "Z60AA", "Kosovo"), {}},
        {"a deleted entity within its days",
         Line("20M", "PHONE", "89-05-01", "Y21AA", "East Germany"),
         {}},
        {"a deleted entity on its last day",
         Line("20M", "PHONE", "90-10-02", "Y21AA", "East Germany"),
         {}},
        {"a deleted entity after its end",
         Line("20M", "PHONE", "90-10-03", "Y21AA", "East Germany"),
         {"No. 1: error: the date 1990-10-03 lies outside the days \"East Germany\" counts for "
          "DXCC (from 1973-09-17 to 1990-10-02)"}},
        {"CW before the CW award",
         Line("20M", "CW", "74-12-31", "JA1ABC", "Japan"),
         {"No. 1: error: the date 1974-12-31 lies before 1975-01-01, when the CW award began: "
          "this QSO claims no slot of it"}},
        {"CW on the CW award's first day", Line("20M", "CW", "75-01-01", "JA1ABC", "Japan"), {}},
        {"satellite before the Satellite award",
         Line("2M", "SAT", "65-02-28", "JA1ABC", "Japan"),
         {"No. 1: error: the date 1965-02-28 lies before 1965-03-01, when the SAT award began: "
          "this QSO claims no slot of it",
          "No. 1: warning: a satellite QSO counts for Mixed and SAT only: for no band award and "
          "not for the Challenge"}},
        {"satellite on the Satellite award's first day",
         Line("2M", "SAT", "65-03-01", "JA1ABC", "Japan"),
         {"No. 1: warning: a satellite QSO counts for Mixed and SAT only: for no band award and "
          "not for the Challenge"}},
    });
}

// What a QSO claims on a mode award's first day and the day before: the check's dates decide
// the slots, not only the findings.
TEST(SheetCheck, AModeAwardsSlotIsClaimedFromItsFirstDay) {
    const struct {
        std::string line;
        const char* claims;
    } cases[] = {
        {Line("20M", "CW", "74-12-31", "JA1ABC", "Japan"), "Mixed and 20M"},
        {Line("20M", "CW", "75-01-01", "JA1ABC", "Japan"), "Mixed, CW and 20M"},
        {Line("2M", "SAT", "65-02-28", "JA1ABC", "Japan"), "Mixed"},
        {Line("2M", "SAT", "65-03-01", "JA1ABC", "Japan"), "Mixed and SAT"},
    };
    for (const auto& c : cases) {
        const SheetClaims claims = ClaimsOfSheets(GroupOf({c.line}), {}, Check({c.line}, {}));
        ASSERT_EQ(claims.single.size(), 1u);
        EXPECT_EQ(ColumnNamesText(claims.single[0].columns), c.claims) << c.line;
    }
}

// An old CW QSO claims Mixed and its band but not the CW slot: a later CW card still counts.
TEST(SheetCheck, AnEarlyCwQsoLeavesTheCwSlotToALaterOne) {
    const SheetCheck check = Check({Line("20M", "CW", "70-05-01", "JA1ABC", "Japan"),
                                    Line("20M", "CW", "23-05-01", "JA1XYZ", "Japan")},
                                   {});
    for (const Finding& finding : check.findings) {
        EXPECT_EQ(finding.text.find("adds no credit"), std::string::npos) << finding.text;
    }
    EXPECT_EQ(check.summary.entitiesByMode[0], 1u);
    EXPECT_EQ(check.summary.noCredit, 0u);
}

TEST(SheetCheck, TodayIsTheUtcDateOfTheClock) {
    using namespace std::chrono;
    EXPECT_EQ(UtcDateOf(sys_days{2024y / February / 29} + 23h + 59min),
              (CalendarDate{2024, 2, 29}));
}

TEST(SheetCheck, BandsMustCountForADxccAward) {
    ExpectRowCases({
        {"160 m", Line("160M", "CW", "24-01-05", "JA1ABC", "Japan"), {}},
        {"2 m", Line("2M", "PHONE", "24-01-05", "JA1ABC", "Japan"), {}},
        {"60 m counts for Mixed and its mode",
         Line("60M", "CW", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: warning: 60 m has no band award and does not count for the Challenge: this QSO "
          "counts for Mixed and CW only"}},
        {"60 m in small letters, digital",
         Line("60m", "RTTY", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: warning: 60 m has no band award and does not count for the Challenge: this QSO "
          "counts for Mixed and DIGITAL only"}},
        {"4 m",
         Line("4M", "CW", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: error: the band \"4M\" counts for no DXCC award (160M to 2M, 60M and 70CM do)"}},
    });
}

// A 60 m QSO claims Mixed and its mode, so a later QSO on another band adds its band only.
TEST(SheetCheck, ASixtyMetreQsoClaimsMixedAndItsMode) {
    const SheetCheck check = Check({Line("60M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                    Line("20M", "CW", "24-01-06", "JA2ABC", "Japan")},
                                   {});
    EXPECT_EQ(check.claiming, (std::vector<bool>{true, true}));
    EXPECT_EQ(check.summary.entities, 1u);
    EXPECT_EQ(check.summary.entitiesByMode[0], 1u);  // CW
    EXPECT_EQ(check.summary.noCredit, 0u);           // 20M is new
    const SheetCheck twice = Check({Line("60M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                    Line("60M", "CW", "24-01-06", "JA2ABC", "Japan")},
                                   {});
    EXPECT_EQ(twice.summary.noCredit, 1u);
}

// A ship or an aircraft counts for no entity, whatever country the line holds.
TEST(SheetCheck, ShipsAndAircraftCountForNoEntity) {
    ExpectRowCases({
        {"maritime mobile",
         Line("20M", "CW", "24-01-05", "W1AW/MM", "Japan"),
         {"No. 1: error: the call W1AW/MM is a ship's or an aircraft's (/MM, /AM): it counts for "
          "no DXCC entity"}},
        {"aeronautical mobile, small letters",
         Line("20M", "CW", "24-01-05", "g4abc/am", "Japan"),
         {"No. 1: error: the call G4ABC/AM is a ship's or an aircraft's (/MM, /AM): it counts for "
          "no DXCC entity"}},
        {"mobile on land", Line("20M", "CW", "24-01-05", "JA1ABC/M", "Japan"), {}},
    });
}

TEST(SheetCheck, EveryRowNeedsAnEntityOfTheCountryList) {
    ExpectRowCases({
        {"letter case aside", Line("20M", "CW", "24-01-05", "JA1ABC", "JAPAN"), {}},
        {"unknown",
         Line("20M", "CW", "24-01-05", "JA1ABC", "?????"),
         {"No. 1: error: no entity: the country is \"?????\""}},
        {"empty",
         Line("20M", "CW", "24-01-05", "JA1ABC", ""),
         {"No. 1: error: no entity: the country is empty"}},
        {"not in the list",
         Line("20M", "CW", "24-01-05", "JA1ABC", "Atlantis"),
         {"No. 1: error: the country \"Atlantis\" is not in the Country list"}},
    });
}

TEST(SheetCheck, CallsMustHoldOnlyWhatACallsignHolds) {
    ExpectRowCases({
        {"portable", Line("20M", "CW", "24-01-05", "JA1ABC/P", "Japan"), {}},
        {"small letters", Line("20M", "CW", "24-01-05", "ja1abc", "Japan"), {}},
        {"empty", Line("20M", "CW", "24-01-05", "", "Japan"), {"No. 1: error: the call is empty"}},
        {"a blank inside",
         Line("20M", "CW", "24-01-05", "JA1 ABC", "Japan"),
         {"No. 1: error: the call \"JA1 ABC\" holds characters a callsign cannot hold (only "
          "letters, digits and \"/\")"}},
        {"a mark",
         Line("20M", "CW", "24-01-05", "JA1ABC?", "Japan"),
         {"No. 1: error: the call \"JA1ABC?\" holds characters a callsign cannot hold (only "
          "letters, digits and \"/\")"}},
    });
}

TEST(SheetCheck, CountsForSomeAwardsOnlyAreWarned) {
    ExpectRowCases({
        {"satellite",
         Line("2M", "SAT", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: warning: a satellite QSO counts for Mixed and SAT only: for no band award and "
          "not for the Challenge"}},
        {"70 cm",
         Line("70CM", "PHONE", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: warning: 70 cm has no band award and does not count for the Challenge: this "
          "QSO counts for Mixed and PHONE only"}},
        {"a mode without award",
         Line("20M", "FT8", "24-01-05", "JA1ABC", "Japan"),
         {"No. 1: warning: the mode \"FT8\" has no mode award: this QSO counts for Mixed and "
          "20M only"}},
    });
}

TEST(SheetCheck, ACallWhoseLookupGivesAnotherEntityIsWarned) {
    ExpectRowCases({
        {"home call", Line("20M", "CW", "24-01-05", "VP8ABC", "Falkland Islands"), {}},
        {"portable in another entity",
         Line("20M", "CW", "24-01-05", "VP8ABC/S", "Falkland Islands"),
         {"No. 1: warning: the country is \"Falkland Islands\" but the call VP8ABC/S looks up "
          "as \"South Sandwich Islands\": check the card"}},
        {"prefix in front",
         Line("20M", "CW", "24-01-05", "KH6/W1AW", "United States"),
         {"No. 1: warning: the country is \"United States\" but the call KH6/W1AW looks up as "
          "\"Hawaii\": check the card"}},
        {"no lookup", Line("20M", "CW", "24-01-05", "ZZ9ZZ", "Spain"), {}},
    });
}

TEST(SheetCheck, LookupWarningsAfterTheCountryFileSayItMayBeOld) {
    std::vector<EntityRecord> records = test::SmallEntityTable().Records();
    records.front().prefixList += "=VER20230502,";
    const EntityTable entities(records);
    const CountryList countries = test::SmallCountryList();
    const Lines multiple = {Line("20M", "CW", "23-05-02", "VP8ABC/S", "Falkland Islands"),
                            Line("20M", "CW", "23-05-03", "VP8ABC/S", "Falkland Islands"),
                            Line("40M", "CW", "23-05-03", "vp8abc/s", "Falkland Islands"),
                            Line("20M", "CW", "24-01-05", "KH6/W1AW", "United States"),
                            Line("20M", "CW", "24-01-05", "JA1ABC", "Japan")};
    const SheetCheck check =
        CheckSheets({}, GroupOf(multiple), {entities, countries, kToday, std::nullopt, nullptr});
    const std::string newer =
        " (the QSO is newer than cty.dat of 2023-05-02: a newer country "
        "file may know the call)";
    Lines warnings = FindingLines(check);
    std::erase_if(warnings, [](const std::string& line) {
        return line.find(": warning: ") == std::string::npos;
    });
    EXPECT_EQ(warnings,
              (Lines{"No. 1: warning: the country is \"Falkland Islands\" but the call VP8ABC/S "
                     "looks up as \"South Sandwich Islands\": check the card",
                     "No. 2: warning: the country is \"Falkland Islands\" but the call VP8ABC/S "
                     "looks up as \"South Sandwich Islands\": check the card" +
                         newer,
                     "No. 3: warning: the country is \"Falkland Islands\" but the call VP8ABC/S "
                     "looks up as \"South Sandwich Islands\": check the card" +
                         newer,
                     "No. 4: warning: the country is \"United States\" but the call KH6/W1AW "
                     "looks up as \"Hawaii\": check the card" +
                         newer}));
    EXPECT_EQ(check.summary.lookupWarnings, 4u);
    EXPECT_EQ(check.summary.lookupCalls, 2u);  // the call's case makes no other call
    EXPECT_EQ(check.summary.ctyVersion, (CalendarDate{2023, 5, 2}));
    // Right after the counts of the findings.
    const Lines summary = SummaryLines(check.summary);
    const auto counts = std::find_if(summary.begin(), summary.end(), [](const std::string& line) {
        return line.starts_with("Errors: ");
    });
    ASSERT_GE(summary.end() - counts, 3);
    EXPECT_EQ(counts[1], "Lookup differs: 4 warnings on 2 calls");
    EXPECT_EQ(counts[2], "cty.dat version: 2023-05-02");
    // The check's today is 2026-12-15: the file is old, and the next line says what to do.
    ASSERT_GE(summary.end() - counts, 4);
    EXPECT_TRUE(counts[3].starts_with("cty.dat is 3 years old (version 2023-05-02): "))
        << counts[3];
    EXPECT_EQ(check.summary.ctyAgeAdvice, CtyAgeAdvice(check.summary.ctyVersion, kToday));
}

TEST(SheetCheck, TheLookupCountSpeaksOfOneWarningAndOneCall) {
    CheckSummary summary;
    summary.lookupWarnings = 1;
    summary.lookupCalls = 1;
    const Lines lines = SummaryLines(summary);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Lookup differs: 1 warning on 1 call"),
              lines.end());
}

TEST(SheetCheck, OnlyTheSingleGroupMustStandInOrder) {
    const Lines lines = {Line("20M", "CW", "24-01-05", "JA1ABC", "Japan"),
                         Line("40M", "CW", "24-01-05", "EA1AA", "Spain"),
                         Line("20M", "PHONE", "24-01-05", "JA1ABC", "Japan")};
    EXPECT_EQ(FindingLines(Check(lines, {})),
              (Lines{"No. 2: error: out of band, mode and call order: it belongs before No. 1 "
                     "(the next start-up sorts it)",
                     "No. 3: error: out of band, mode and call order: it belongs before No. 1 "
                     "(the next start-up sorts it)"}));
    EXPECT_EQ(FindingLines(Check({}, lines)), Lines{});
}

TEST(SheetCheck, CallsOutOfOrderWithinOneBandAndModeAreFound) {
    const Lines lines = {Line("20M", "CW", "24-01-05", "JA1ABC", "Japan"),
                         Line("20M", "CW", "24-01-06", "EA1AA", "Spain"),
                         Line("20M", "CW", "24-01-07", "W1AW", "United States")};
    EXPECT_EQ(FindingLines(Check(lines, {})),
              Lines{"No. 2: error: out of band, mode and call order: it belongs before No. 1 "
                    "(the next start-up sorts it)"});
}

TEST(SheetCheck, TheSameQsoTwiceIsWarnedWhateverTheLetterCase) {
    const SheetCheck check = Check({Line("20M", "CW", "24-01-05", "JA1ABC", "Japan")},
                                   {Line("20m", "cw", "24-01-05", "ja1abc", "Japan"),
                                    Line("20M", "CW", "24-01-06", "JA1ABC", "Japan")});
    EXPECT_EQ(FindingLines(check),
              (Lines{"No. 2: warning: the same QSO (band, mode, date and call) as No. 1",
                     "No. 2: note: adds no credit: Mixed is claimed by No. 1, CW by No. 1, 20M "
                     "by No. 1",
                     "No. 3: note: adds no credit: Mixed is claimed by No. 1, CW by No. 1, 20M "
                     "by No. 1"}));
}

TEST(SheetCheck, TheSameDayOfAnotherYearIsAnotherQso) {
    const SheetCheck check = Check({}, {Line("20M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                        Line("20M", "CW", "25-01-05", "JA1ABC", "Japan")});
    for (const Finding& finding : check.findings) {
        EXPECT_EQ(finding.text.find("the same QSO"), std::string::npos) << FindingLine(finding);
    }
    EXPECT_EQ(check.summary.warnings, 0u);
}

TEST(SheetCheck, TheCreditNoteDependsOnTheOrderOfTheRows) {
    const std::string cw20 = Line("20M", "CW", "24-01-05", "JA1ABC", "Japan");
    const std::string phone40 = Line("40M", "PHONE", "24-01-06", "JA2BBB", "Japan");
    const std::string cw40 = Line("40M", "CW", "24-01-07", "JA3CCC", "Japan");
    EXPECT_EQ(FindingLines(Check({}, {cw20, phone40, cw40})),
              Lines{"No. 3: note: adds no credit: Mixed is claimed by No. 1, CW by No. 1, 40M by "
                    "No. 2"});
    EXPECT_EQ(FindingLines(Check({}, {cw40, cw20, phone40})), Lines{});
}

TEST(SheetCheck, AQsoWhoseEveryCreditIsGrantedAlreadyGetsANote) {
    GrantedCredits granted;
    granted.Grant("JAPAN", kMixedColumn);
    granted.Grant("Japan", *ModeColumn("CW"));
    granted.Grant("Japan", *BandColumn("20M"));
    const Lines lines = {Line("20M", "CW", "24-01-05", "JA1ABC", "Japan"),
                         Line("40M", "CW", "24-01-06", "JA2BBB", "Japan"),
                         Line("70CM", "CW", "24-01-07", "JA3CCC", "Japan")};
    EXPECT_EQ(FindingLines(Check({}, lines, std::nullopt, &granted)),
              (Lines{"No. 1: note: every credit it could bring is granted already (Mixed, CW and "
                     "20M)",
                     "No. 3: warning: 70 cm has no band award and does not count for the "
                     "Challenge: this QSO counts for Mixed and CW only",
                     "No. 3: note: adds no credit: Mixed is claimed by No. 1, CW by No. 1",
                     "No. 3: note: every credit it could bring is granted already (Mixed and "
                     "CW)"}));
}

TEST(SheetCheck, ARowWithAnErrorClaimsNoCredit) {
    const SheetCheck check = Check({}, {Line("20M", "CW", "26-12-31", "JA1ABC", "Japan"),
                                        Line("20M", "CW", "24-01-05", "JA2BBB", "Japan")});
    EXPECT_EQ(FindingLines(check),
              Lines{"No. 1: error: the date 2026-12-31 lies in the future (today is 2026-12-15)"});
    EXPECT_EQ(check.summary.entities, 1u);
}

TEST(SheetCheck, TheApplicantsCallsignIsCheckedWhenGiven) {
    const Lines none;
    EXPECT_EQ(FindingLines(Check(none, none)), Lines{});
    EXPECT_EQ(FindingLines(Check(none, none, "W1AW")), Lines{});
    EXPECT_EQ(FindingLines(Check(none, none, " ")),
              Lines{"Sheets: error: the applicant's callsign is empty: set it with File > Your "
                    "callsign... (or check --call CALL)"});
    EXPECT_EQ(FindingLines(Check({Line("20M", "CW", "24-01-05", "", "Japan")}, none, "")),
              (Lines{"Sheets: error: the applicant's callsign is empty: set it with File > Your "
                     "callsign... (or check --call CALL)",
                     "No. 1: error: the call is empty"}));
}

TEST(SheetCheck, SummaryCountsRowsPagesEntitiesAndFindings) {
    Lines single;
    for (int i = 0; i < 24; ++i) {
        single.push_back(Line("20M", "CW", "24-01-05", "JA1A" + std::string(1, 'A' + i), "Japan"));
    }
    const Lines multiple = {Line("40M", "PHONE", "24-01-05", "EA1AA", "Spain"),
                            Line("2M", "SAT", "24-01-05", "W1AW", "United States"),
                            Line("4M", "CW", "24-01-05", "W1AW", "United States")};
    const CheckSummary summary = Check(single, multiple).summary;
    EXPECT_EQ(summary.qsos, 27u);
    EXPECT_EQ(summary.pages, 2u);
    EXPECT_EQ(summary.entities, 3u);
    EXPECT_EQ(summary.entitiesByMode, (std::array<size_t, 4>{1, 1, 0, 1}));
    EXPECT_EQ(summary.entitiesByBand, (std::array<size_t, 11>{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(summary.noCredit, 23u);
    EXPECT_EQ(summary.errors, 1u);
    EXPECT_EQ(summary.warnings, 1u);
    EXPECT_EQ(summary.notes, 23u);
    EXPECT_EQ(Check({}, {}).summary.pages, 0u);
}

TEST(SheetCheck, ReportTextListsFindingsThenAnEmptyLineThenTheSummary) {
    const SheetCheck check = Check({}, {Line("4M", "CW", "24-01-05", "JA1ABC", "Japan"),
                                        Line("20M", "CW", "24-01-05", "JA1ABC", "Japan")});
    EXPECT_EQ(CheckReportText(check),
              "No. 1: error: the band \"4M\" counts for no DXCC award (160M to 2M, 60M and 70CM "
              "do)\n"
              "\n"
              "QSOs: 2\n"
              "Pages: 1\n"
              "Entities: 1\n"
              "Entities by mode: CW 1, PHONE 0, DIGITAL 0, SAT 0\n"
              "Entities by band: 160M 0, 80M 0, 40M 0, 30M 0, 20M 1, 17M 0, 15M 0, 12M 0, 10M 0, "
              "6M 0, 2M 0\n"
              "QSOs that add no credit: 0\n"
              "Errors: 1, warnings: 0, notes: 0\n"
              "Lookup differs: 0 warnings on 0 calls\n"
              "cty.dat version: not given\n"
              "Cards: 1: one per single-QSO row (0) and 1 for the 2 multiple-QSO rows, where "
              "consecutive rows with the same call share a card\n"
              "QSOs on 160M: 0\n"
              "Fee: not known; set \"Fee\", \"QSOs included\" and \"Fee per further QSO\" under "
              "[Application fees] in quillmark.ini\n");
    EXPECT_EQ(CheckReportText(Check({}, {})).substr(0, 8), "QSOs: 0\n");
}

}  // namespace
}  // namespace quillmark
