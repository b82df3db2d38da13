#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "cli_runner.h"
#include "storage/folder_lock.h"
#include "storage/text_file.h"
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
              "  No.  Date         QSOs  Pending  Refused  State                Name\n"
              "    1  2026-12-16      3        3        0  open                 January cards\n"
              "    2  2025-02-03      3        3        0  open                 \n"
              "Pending: the QSOs of an open application with a slot not granted yet.\n"
              "Refused: the QSOs of an answered one that it did not get credited.\n");

    const CliRun show = Run({"applications", "show", "1"});
    EXPECT_EQ(show.status, kSuccess) << show.err;
    EXPECT_EQ(show.out,
              "Application 1 of 2026-12-16 \"January cards\", open: 3 QSOs\n"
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
             {"applications", "close"},
             {"applications", "close", "1", "--date"},
             {"applications", "close", "1", "--date", "x"},
             {"applications", "reopen", "1", "2"},
             {"applications", "list", "extra"}}) {
        EXPECT_EQ(Run(arguments).status, kUsageError) << arguments.back();
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "applications.tnv"));
    const CliRun longest = Run({"applications", "record", "--name", " " + std::string(60, 'x')});
    EXPECT_EQ(longest.status, kSuccess) << longest.err;

    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("application")) {
            std::filesystem::remove(entry.path());
        }
    }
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

// Two rounds: application 1 goes out with a QSO whose credits were granted already; the desk
// grants Spain and not Japan's satellite slot; once it is marked answered that slot is needed
// again, so select keeps the replacement card, which goes out in application 2.
TEST_F(CliApplications, TheCycleWalkedTwiceKeepsTheReplacementForARefusedSlot) {
    const std::string credits =
        "<EOH>\n<CALL:6>JA1ABC<DXCC:3>339<BAND:3>20M<MODE:2>CW"
        "<CREDIT_GRANTED:24>DXCC,DXCC_BAND,DXCC_MODE<EOR>\n";
    ASSERT_EQ(Run({"credits", "import", folder.Write("before.adi", credits).string()}).status,
              kSuccess);
    ASSERT_EQ(Run({"applications", "record", "--date", "2026-01-05", "--name", "January"}).status,
              kSuccess);
    const std::filesystem::path answer =
        folder.Write("answer.adi", credits +
                                       "<CALL:6>EA1ABC<DXCC:3>281<BAND:3>40M<MODE:2>CW"
                                       "<CREDIT_GRANTED:24>DXCC,DXCC_BAND,DXCC_MODE<EOR>\n");
    ASSERT_EQ(Run({"credits", "import", answer.string()}).status, kSuccess);

    // The replacement card for Japan's satellite slot, and a Spain QSO granted now.
    const std::string replacement = "  2M SAT   08-02-02 JA3XYZ          Japan";
    const std::string spainAgain = " 40M CW    08-02-03 EA3XYZ          Spain";
    const std::string secondJob = replacement + "\r\n" + spainAgain + "\r\n";
    folder.Write("qsl_1.tnv", secondJob);
    folder.Write("qsl_2.tnv", "");
    const CliRun whilePending = Run({"select", "--dry-run"});
    EXPECT_NE(whilePending.out.find(replacement), std::string::npos) << whilePending.out;

    const CliRun closed = Run({"applications", "close", "1", "--date", "2026-03-01"});
    ASSERT_EQ(closed.status, kSuccess) << closed.err;
    EXPECT_EQ(closed.out,
              "Application 1 of 2026-01-05 \"January\", answered 2026-03-01: 1 QSOs credited, 1 "
              "refused, 1 granted before it was recorded\n");
    EXPECT_EQ(Run({"applications", "close", "1"}).status, kFailure);

    ASSERT_EQ(Run({"select"}).status, kSuccess);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), replacement + "\r\n");
    EXPECT_EQ(folder.Read("qsl_1_set_aside.tnv"), spainAgain + "\r\n");
    ASSERT_EQ(Run({"applications", "record", "--date", "2026-04-01", "--name", "April"}).status,
              kSuccess);

    const CliRun reconcile = Run({"applications", "reconcile"});
    EXPECT_EQ(reconcile.status, kSuccess) << reconcile.err;
    EXPECT_EQ(reconcile.out,
              "Application 1 of 2026-01-05 \"January\", answered 2026-03-01: 1 QSOs credited, 1 "
              "refused, 1 granted before it was recorded\n"
              "  Refused, their slots are needed again:\n"
              "  No.     3 (multiple)  " +
                  kJapanSat +
                  "\n"
                  "  Granted before it was recorded, they need not have been sent:\n"
                  "  No.     2 (single)    " +
                  kJapan +
                  "\n"
                  "Application 2 of 2026-04-01 \"April\": 0 QSOs credited, 1 not credited yet\n"
                  "  No.     1 (single)    " +
                  replacement + "\n");
    const CliRun list = Run({"applications", "list"});
    EXPECT_NE(list.out.find("    1  2026-01-05      3        0        1  answered 2026-03-01  "
                            "January\n    2  2026-04-01      1        1        0  open         "
                            "        April\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(Run({"applications", "show", "1"})
                  .out.find("No.     3 (multiple)  " + kJapanSat + "  refused\n"),
              std::string::npos);

    // Reopened by mistake's remedy, the refused slot is pending again: in application 1.
    ASSERT_EQ(Run({"applications", "reopen", "1"}).status, kSuccess);
    EXPECT_EQ(Run({"applications", "reopen", "1"}).status, kFailure);
    EXPECT_NE(Run({"applications", "reconcile"})
                  .out.find("\"January\": 1 QSOs credited, 1 not credited yet, 1 granted before"),
              std::string::npos);
    // The applications file keeps the line format older versions read.
    for (const std::string& line : ReadTextLines(folder / "applications.tnv")) {
        EXPECT_TRUE(line.starts_with("1\t2026-01-05\t") || line.starts_with("2\t2026-04-01\t"))
            << line;
    }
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
