#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "cli_runner.h"
#include "core/folder_lock.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

using namespace std::chrono_literals;

const std::string kJapan = " 20M CW    08-01-01 JA1ABC          Japan";
const std::string kSpain = " 40M CW    08-01-01 EA1ABC          Spain";
const std::string kJapanSat = "  2M SAT   08-01-01 JA2ABC          Japan";

class CliApplications : public ::testing::Test {
  protected:
    CliApplications() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
        folder.Write("qsl_1.tnv", kSpain + "\r\n" + kJapan + "\r\n");
        folder.Write("qsl_2.tnv", kJapanSat + "\r\n");
    }

    // Today is 2026-12-16 for every run.
    CliRun Run(const std::vector<std::string>& arguments) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const Clock clock = [] {
            return std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 9h;
        };
        const int status = RunCli(arguments, folder.path(), in, out, err, clock);
        return {status, out.str(), err.str()};
    }

    test::TempFolder folder;
};

TEST_F(CliApplications, RecordListShowAndRemove) {
    const CliRun recorded = Run({"applications", "record", "--name", "January cards"});
    ASSERT_EQ(recorded.status, kSuccess) << recorded.err;
    EXPECT_EQ(recorded.out.substr(0, recorded.out.find(" in ")),
              "Application 1 of 2026-12-16 \"January cards\" is recorded: 3 QSOs (2 single, 1 "
              "multiple)");
    ASSERT_EQ(Run({"applications", "record", "--date", "2025-02-03"}).status, kSuccess);
    // The lists are left as they were.
    EXPECT_EQ(folder.Read("qsl_1.tnv"), kSpain + "\r\n" + kJapan + "\r\n");
    EXPECT_EQ(folder.Read("qsl_2.tnv"), kJapanSat + "\r\n");

    const CliRun list = Run({"applications", "list"});
    EXPECT_EQ(list.status, kSuccess) << list.err;
    EXPECT_EQ(list.out,
              "  No.  Date         QSOs  Pending  Name\n"
              "    1  2026-12-16      3        3  January cards\n"
              "    2  2025-02-03      3        3  \n"
              "Pending: the QSOs with a slot not granted yet.\n");

    const CliRun show = Run({"applications", "show", "1"});
    EXPECT_EQ(show.status, kSuccess) << show.err;
    EXPECT_EQ(show.out,
              "Application 1 of 2026-12-16 \"January cards\": 3 QSOs\n"
              "No.     1 (single)    " +
                  kSpain + "\n" + "No.     2 (single)    " + kJapan + "\n" +
                  "No.     3 (multiple)  " + kJapanSat + "\n");

    EXPECT_EQ(Run({"applications", "remove", "1"}).status, kSuccess);
    const CliRun gone = Run({"applications", "show", "1"});
    EXPECT_EQ(gone.status, kFailure);
    EXPECT_EQ(gone.err, "quillmark-cli: no application 1 is recorded\n");
    EXPECT_EQ(Run({"applications", "remove", "1"}).status, kFailure);
    EXPECT_EQ(Run({"applications", "show", "2"}).status, kSuccess);
}

TEST_F(CliApplications, UsageErrorsAndAnEmptyListRecordNothing) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"applications"},
             {"applications", "record", "--date", "2026-13-01"},
             {"applications", "record", "--name"},
             {"applications", "record", "--color", "red"},
             // the name stands on every line of it
             {"applications", "record", "--name", std::string(61, 'x')},
             {"applications", "show"},
             {"applications", "show", "x"},
             {"applications", "list", "extra"}}) {
        EXPECT_EQ(Run(arguments).status, kUsageError) << arguments.back();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "applications.tnv"));
    const CliRun longest = Run({"applications", "record", "--name", " " + std::string(60, 'x')});
    EXPECT_EQ(longest.status, kSuccess) << longest.err;

    std::filesystem::remove(folder / "applications.tnv");
    folder.Write("qsl_1.tnv", "");
    folder.Write("qsl_2.tnv", "");
    const CliRun empty = Run({"applications", "record"});
    EXPECT_EQ(empty.status, kFailure);
    EXPECT_FALSE(std::filesystem::exists(folder / "applications.tnv"));
}

TEST_F(CliApplications, RecordAndRemoveWaitForNoOtherWriter) {
    FolderLock held(folder.path());
    ASSERT_EQ(held.state(), FolderLock::State::Held);
    EXPECT_EQ(Run({"applications", "record"}).status, kFailure);
    EXPECT_FALSE(std::filesystem::exists(folder / "applications.tnv"));
}

// The cycle: record, import the credits granted later, reconcile.
TEST_F(CliApplications, CreditsImportAndReconcileTellWhatIsCreditedYet) {
    ASSERT_EQ(Run({"applications", "record", "--date", "2026-01-05", "--name", "January"}).status,
              kSuccess);
    const std::filesystem::path log =
        folder.Write("credits.adi",
                     "<EOH>\n<CALL:6>JA1ABC<DXCC:3>339<BAND:3>20M<MODE:2>CW"
                     "<CREDIT_GRANTED:24>DXCC,DXCC_BAND,DXCC_MODE<EOR>\n");
    const CliRun import = Run({"credits", "import", log.string()});
    ASSERT_EQ(import.status, kSuccess) << import.err;
    EXPECT_NE(import.out.find("Application 1 of 2026-01-05 \"January\": 1 QSOs credited, 2 not "
                              "credited yet\n"),
              std::string::npos)
        << import.out;

    const CliRun reconcile = Run({"applications", "reconcile"});
    EXPECT_EQ(reconcile.status, kSuccess) << reconcile.err;
    EXPECT_EQ(reconcile.out,
              "Application 1 of 2026-01-05 \"January\": 1 QSOs credited, 2 not credited yet\n"
              "  No.     1 (single)    " +
                  kSpain + "\n" + "  No.     3 (multiple)  " + kJapanSat + "\n");
}

TEST_F(CliApplications, ProgressMarksPendingSlotsAndThePlainCsvStaysAsItWas) {
    const CliRun csvBefore = Run({"progress", "--csv"});
    const CliRun textBefore = Run({"progress"});
    ASSERT_EQ(Run({"applications", "record"}).status, kSuccess);
    folder.Write("qsl_1.tnv", kJapan + "\r\n" + " 15M PHONE 08-01-01 JA3ABC          Japan\r\n");
    folder.Write("qsl_2.tnv", "");

    const CliRun marks = Run({"progress", "--csv", "--marks"});
    EXPECT_EQ(marks.status, kSuccess) << marks.err;
    EXPECT_NE(marks.out.find("\nJapan,2p,1p,1+,0,0p,0,0,0,0,1p,0,1+,0,0,0,0,0\n"),
              std::string::npos)
        << marks.out;
    const CliRun text = Run({"progress"});
    EXPECT_NE(text.out.find("p pending in an application sent"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("New credits: 0 entities, 1 mode credit, 1 band credit."),
              std::string::npos)
        << text.out;

    // With the lists back as they were, the plain CSV is what it was before the record.
    folder.Write("qsl_1.tnv", kSpain + "\r\n" + kJapan + "\r\n");
    folder.Write("qsl_2.tnv", kJapanSat + "\r\n");
    EXPECT_EQ(Run({"progress", "--csv"}).out, csvBefore.out);
    EXPECT_NE(Run({"progress"}).out, textBefore.out);
    EXPECT_EQ(Run({"progress", "--marks"}).status, kUsageError);
}

}  // namespace
}  // namespace quillmark::cli
