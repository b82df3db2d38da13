#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "cli_runner.h"
#include "core/clock.h"
#include "entities/cty_age.h"
#include "support/temp_folder.h"
#include "support/time_zone.h"

namespace quillmark::cli {
namespace {

constexpr const char* kSingle =
    " 20M CW    08-01-01 JA1ABC          Japan\r\n"
    " 20M CW    08-03-05 JA2XYZ          Japan\r\n";
constexpr const char* kMultiple = "  4M CW    09-12-31 EA1AA           Spain\r\n";

/// A program folder with the shipped entity data and the two groups.
class CliCheck : public ::testing::Test {
  protected:
    CliCheck() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::BuiltProgramFolder() / name, folder / name);
        }
        folder.Write("qsl_1.tnv", kSingle);
        folder.Write("qsl_2.tnv", kMultiple);
    }
    test::TempFolder folder;
};

TEST_F(CliCheck, PrintsTheFindingsAnEmptyLineAndTheSummaryAndFailsOnErrors) {
    const CliRun run = RunCommand(folder.path(), {"check", "--call", "w1aw"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, "");
    // The shipped cty.dat is dated; how old it is depends on the day the test runs.
    const auto advice = CtyAgeAdvice(CalendarDate{2023, 5, 2}, TodayOf(SystemClock()));
    const std::string ageLine = advice ? *advice + "\n" : "";
    EXPECT_EQ(
        run.out,
        "No. 2: note: adds no credit: Mixed is claimed by No. 1, CW by No. 1, 20M by No. 1\n"
        "No. 3: error: the band \"4M\" counts for no DXCC award (160M to 2M, 60M and 70CM do)\n"
        "\n"
        "QSOs: 3\n"
        "Pages: 1\n"
        "Entities: 1\n"
        "Entities by mode: CW 1, PHONE 0, DIGITAL 0, SAT 0\n"
        "Entities by band: 160M 0, 80M 0, 40M 0, 30M 0, 20M 1, 17M 0, 15M 0, 12M 0, 10M 0, "
        "6M 0, 2M 0\n"
        "QSOs that add no credit: 1\n"
        "Errors: 1, warnings: 0, notes: 1\n"
        "Lookup differs: 0 warnings on 0 calls\n"
        "cty.dat version: 2023-05-02\n" +
            ageLine +
            "Cards: 3: one per single-QSO row (2) and 1 for the 1 multiple-QSO rows, where "
            "consecutive rows with the same call share a card\n"
            "QSOs on 160M: 0\n"
            "Fee: not known; set \"Fee\", \"QSOs included\" and \"Fee per further QSO\" under "
            "[Application fees] in quillmark.ini\n");
    // The check only reads.
    EXPECT_EQ(folder.Read("qsl_1.tnv"), kSingle);
    EXPECT_EQ(folder.Read("qsl_2.tnv"), kMultiple);
    EXPECT_FALSE(std::filesystem::exists(folder / "quillmark.ini"));
}

TEST_F(CliCheck, TodayIsTheUtcDateOfTheClockItIsGiven) {
    using namespace std::chrono;
    // A morning 14 hours east of UTC: the local date is already 2 March.
    const test::TimeZone zone("XST-14");
    const Clock clock = [] { return sys_days{2026y / March / 1} + 11h; };
    folder.Write("qsl_1.tnv",
                 " 20M CW    26-03-01 JA1ABC          Japan\r\n"
                 " 20M CW    26-03-02 JA2XYZ          Japan\r\n");
    folder.Write("qsl_2.tnv", "");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    RunCli({"check", "--call", "W1AW"}, folder.path(), in, out, err, clock);
    EXPECT_EQ(out.str().find("No. 1: error"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("No. 2: error: the date 2026-03-02 lies in the future (today is "
                             "2026-03-01)"),
              std::string::npos)
        << out.str();
}

TEST_F(CliCheck, WarningsAndNotesAloneSucceed) {
    folder.Write("qsl_2.tnv", " 40M SAT   09-12-31 EA1AA           Spain\r\n");
    const CliRun run = RunCommand(folder.path(), {"check", "--call", "W1AW"});
    EXPECT_EQ(run.status, kSuccess) << run.out;
    EXPECT_NE(run.out.find("No. 3: warning: a satellite QSO"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nErrors: 0, warnings: 1, notes: 1\n"), std::string::npos);
}

TEST_F(CliCheck, LookupWarningsNameTheCountryFilesAgeAndAreCountedByCall) {
    folder.Write("qsl_1.tnv", "");
    folder.Write("qsl_2.tnv",
                 " 20M CW    23-01-05 KH6/W1AW        United States\r\n"
                 " 40M CW    24-01-05 KH6/W1AW        United States\r\n"
                 " 20M CW    24-01-05 VP8ABC/S        Falkland Islands\r\n");
    const CliRun run = RunCommand(folder.path(), {"check", "--call", "W1AW"});
    EXPECT_EQ(run.status, kSuccess) << run.out;
    const std::string differs =
        "No. 1: warning: the country is \"United States\" but the call "
        "KH6/W1AW looks up as \"Hawaii\": check the card\n";
    EXPECT_NE(run.out.find(differs), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("No. 2: warning: the country is \"United States\" but the call "
                           "KH6/W1AW looks up as \"Hawaii\": check the card (the QSO is newer "
                           "than cty.dat of 2023-05-02: a newer country file may know the "
                           "call)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nLookup differs: 3 warnings on 2 calls\ncty.dat version: "
                           "2023-05-02\n"),
              std::string::npos)
        << run.out;
}

TEST_F(CliCheck, LevelShowsThatLevelAndGraverOnesAndTheWholeSummary) {
    // An error (No. 1, 60 m), a warning (No. 2, satellite) and a note (No. 3 adds nothing).
    folder.Write("qsl_1.tnv", "");
    folder.Write("qsl_2.tnv",
                 "  4M CW    09-12-31 EA1AA           Spain\r\n"
                 " 40M SAT   09-12-31 EA1BB           Spain\r\n"
                 " 40M SAT   09-12-31 EA1CC           Spain\r\n");
    struct Case {
        const char* level;
        std::vector<std::string> findings;
    };
    const Case cases[] = {{"error", {"No. 1"}},
                          {"warning", {"No. 1", "No. 2", "No. 3"}},
                          {"note", {"No. 1", "No. 2", "No. 3", "No. 3"}}};
    for (const Case& test : cases) {
        const CliRun run =
            RunCommand(folder.path(), {"check", "--call", "W1AW", "--level", test.level});
        EXPECT_EQ(run.status, kFailure) << test.level;
        std::vector<std::string> rows;
        for (size_t at = 0; at < run.out.size() && run.out.compare(at, 3, "No.") == 0;
             at = run.out.find('\n', at) + 1) {
            rows.push_back(run.out.substr(at, 5));
        }
        EXPECT_EQ(rows, test.findings) << test.level << "\n" << run.out;
        EXPECT_NE(run.out.find("\nErrors: 1, warnings: 2, notes: 1\n"), std::string::npos)
            << run.out;
    }
}

TEST_F(CliCheck, WithoutACallTheStoredCallsignIsChecked) {
    folder.Write("qsl_2.tnv", "");
    CliRun run = RunCommand(folder.path(), {"check"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Sheets: error: the applicant's callsign is empty: set it with File > Your "
              "callsign... (or check --call CALL)");

    folder.Write("quillmark.ini", "[General]\r\nCall=dl1abc\r\n");
    run = RunCommand(folder.path(), {"check"});
    EXPECT_EQ(run.status, kSuccess) << run.out;
    EXPECT_EQ(run.out.find("Sheets:"), std::string::npos);
}

TEST_F(CliCheck, BadArgumentsAreUsageErrors) {
    const char* usage =
        "usage: quillmark-cli [--dir FOLDER] check [--call CALL] [--level error|warning|note]\n";
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"check", "--call"},
                                               {"check", "extra"},
                                               {"check", "--call", "A", "--call", "B"},
                                               {"check", "--level"},
                                               {"check", "--level", "notes"},
                                               {"check", "--level", "error", "--level", "note"}}) {
        const CliRun run = RunCommand(folder.path(), arguments);
        EXPECT_EQ(run.status, kUsageError) << arguments.back();
        EXPECT_EQ(run.err, usage);
        EXPECT_EQ(run.out, "");
    }
    const CliRun help = RunCommand(folder.path(), {"check", "--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_EQ(help.out, usage);
}

TEST_F(CliCheck, MissingEntityDataFails) {
    std::filesystem::remove(folder / "cty.dat");
    const CliRun run = RunCommand(folder.path(), {"check", "--call", "W1AW"});
    EXPECT_EQ(run.status, kCheckFailed);  // not 1, which says the check found errors
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
}

TEST_F(CliCheck, TheSummaryEndsWithTheFeeOfTheUsersTable) {
    folder.Write("quillmark.ini",
                 "[Application fees]\nFee=20\nQSOs included=2\nFee per further QSO=0.15\n");
    const CliRun run = RunCommand(folder.path(), {"check"});
    EXPECT_TRUE(
        run.out.ends_with("\nQSOs on 160M: 0\n"
                          "Fee: 20.15 (20.00 for up to 2 QSOs, 1 further QSOs at 0.15)\n"))
        << run.out;
}

// An old-timer's log without DXCC codes: the import takes a deleted entity from the call's
// prefix on the QSO's date, and the check draws no lookup warning for it.
TEST(CliCheckDeletedEntities, DatedPrefixesPlaceTheQsoAndDrawNoWarning) {
    test::TempFolder folder;
    test::TempFolder logs;
    for (const char* name : {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv"}) {
        std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
    }
    const auto log = logs.Write("old.adi",
                                "<EOH>\n"
                                "<CALL:5>Y21AA<QSO_DATE:8>19850601<BAND:3>20M<MODE:3>SSB<EOR>\n"
                                "<CALL:4>KH5K<QSO_DATE:8>20000301<BAND:3>15M<MODE:2>CW<EOR>\n"
                                "<CALL:5>OK1AB<QSO_DATE:8>19900501<BAND:3>40M<MODE:2>CW<EOR>\n"
                                "<CALL:5>Y21AA<QSO_DATE:8>19950601<BAND:3>20M<MODE:3>SSB<EOR>\n");
    const CliRun import = RunCommand(folder.path(), {"import", "--entity-from-call", log.string()});
    ASSERT_EQ(import.status, kSuccess) << import.err;
    const std::string single = folder.Read("qsl_1.tnv");
    for (const char* entity :
         {"East Germany", "Kingman Reef", "Czechoslovakia", "Fed. Rep. of Germany"}) {
        EXPECT_NE(single.find(entity), std::string::npos) << entity << "\n" << single;
    }
    const CliRun check = RunCommand(folder.path(), {"check", "--call", "W1AW"});
    EXPECT_NE(check.out.find("\nLookup differs: 0 warnings on 0 calls\n"), std::string::npos)
        << check.out;
    EXPECT_EQ(check.out.find("lies outside the days"), std::string::npos) << check.out;

    // Stored as the country the call has today, the 1985 QSO is questioned.
    folder.Write("qsl_1.tnv", " 20M PHONE 85-06-01 Y21AA           Fed. Rep. of Germany\r\n");
    folder.Write("qsl_2.tnv", "");
    const CliRun stored = RunCommand(folder.path(), {"check", "--call", "W1AW"});
    EXPECT_NE(stored.out.find("No. 1: warning: the country is \"Fed. Rep. of Germany\" but the "
                              "call Y21AA looks up as \"East Germany\": check the card\n"),
              std::string::npos)
        << stored.out;
}

}  // namespace
}  // namespace quillmark::cli
