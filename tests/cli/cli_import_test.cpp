#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

class CliImport : public ::testing::Test {
  protected:
    CliImport() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
    }

    CliRun Import(const std::filesystem::path& source) {
        return RunCommand(folder.path(), {"import", source.string()});
    }

    test::TempFolder folder;
    test::TempFolder logs;
};

constexpr const char* kTwoRecords =
    "<EOH>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>20M<MODE:3>SSB<EOR>\r\n";

TEST_F(CliImport, ReportsOnStandardOutputAndStoresTheGroup) {
    folder.Write("qsl_1.tnv", " 80M CW    08-01-01 K1ABC           Somewhere\r\n");
    auto source = logs.Write("log.adi", kTwoRecords);
    CliRun run = Import(source);
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out, "1 records were added to the list.\n1 records with errors were saved in " +
                           (logs / "log").string() + "_bad.txt file\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Read("qsl_1.tnv"),
              " 80M CW    08-01-01 K1ABC           Somewhere\r\n"
              " 20M PHONE 20-05-19 K2CNN           United States           " +
                  std::string(38, ' ') + "\r\n");
    EXPECT_EQ(logs.Read("log_bad.txt"),
              "No DXCC field: \r\n"
              "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>20M<MODE:3>SSB<EOR>\r\n");
}

// The bad-records file is written only when there is a bad record, and a log in a folder
// that may not be written still imports: its bad records go to the program folder.
TEST_F(CliImport, TheBadRecordsFileIsWrittenOnlyForBadRecordsAndWhereItCanBe) {
    const std::string clean =
        "<EOH>\r\n<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB"
        "<DXCC:3>291<EOR>\r\n";
    const auto source = logs.Write("log.adi", clean);
    logs.Write("log_bad.txt", "last run's bad records\r\n");
    EXPECT_EQ(Import(source).status, kSuccess);
    EXPECT_FALSE(std::filesystem::exists(logs / "log_bad.txt"))
        << "a clean run leaves no file to take for its own";

    test::MakeReadOnly(logs.path());
    const CliRun cleanRun = Import(source);
    EXPECT_EQ(cleanRun.status, kSuccess) << cleanRun.err;
    EXPECT_EQ(cleanRun.out, "1 records were added to the list.\n");

    std::filesystem::permissions(logs.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    const auto mixed = logs.Write("mixed.adi", kTwoRecords);
    test::MakeReadOnly(logs.path());
    const CliRun mixedRun = Import(mixed);
    EXPECT_EQ(mixedRun.status, kSuccess) << mixedRun.err;
    EXPECT_EQ(mixedRun.out,
              "1 records were added to the list.\n1 records with errors were saved in " +
                  (folder / "mixed_bad.txt").string() + " file\n");
    EXPECT_NE(folder.Read("mixed_bad.txt").find("F5RAG"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(logs / "mixed_bad.txt"));
}

TEST_F(CliImport, FailuresGoToStandardErrorWithStatusOne) {
    CliRun none = RunCommand(folder.path(), {"import", ""});
    EXPECT_EQ(none.status, kFailure);
    EXPECT_EQ(none.err, "No source file set!\n");

    CliRun missing = Import(logs / "gone.adi");
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_EQ(missing.err, "\"" + (logs / "gone.adi").string() + "\" file not found.\n");
    EXPECT_EQ(missing.out, "");

    folder.Write("qsl_1.tnv", "");
    auto stop = logs.Write(
        "stop.adi", std::string(kTwoRecords) +
                        "<QSO_DATE:8>20200519<CALL:1>K<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\n");
    CliRun stopped = Import(stop);
    EXPECT_EQ(stopped.status, kFailure);
    EXPECT_NE(stopped.err.find("not a valid integer"), std::string::npos) << stopped.err;
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
}

TEST_F(CliImport, UsageAndMissingDataFiles) {
    EXPECT_EQ(RunCommand(folder.path(), {"import"}).status, kUsageError);
    EXPECT_EQ(RunCommand(folder.path(), {"import", "a", "b"}).status, kUsageError);
    std::filesystem::remove(folder / "cty.dat");
    CliRun run = Import(logs.Write("log.adi", kTwoRecords));
    EXPECT_EQ(run.status, kFailure);
    EXPECT_FALSE(run.err.empty());
}

constexpr const char* kOptionRecords =
    "<EOH>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<QSL_RCVD:1>Y<EOR>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>20M<MODE:3>SSB<QSL_RCVD:1>N<EOR>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<QSL_RCVD:1>Y"
    "<CREDIT_GRANTED:4>DXCC<EOR>\r\n";

TEST_F(CliImport, FlagsTurnOnTheOptionsAndTheReportSaysWhatTheyLeftOut) {
    auto source = logs.Write("log.adi", kOptionRecords);
    CliRun run = RunCommand(folder.path(), {"import", "--not-granted", "--entity-from-call",
                                            source.string(), "--qsl-received"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out,
              "1 records were added to the list.\n"
              "1 records without a received card were left out.\n"
              "1 records with a granted DXCC credit were left out.\n");
    EXPECT_EQ(folder.Read("qsl_1.tnv"),
              " 20M PHONE 20-05-19 K2CNN           United States           " +
                  std::string(38, ' ') + "\r\n");

    CliRun again = RunCommand(
        folder.path(), {"import", "--entity-from-call", "--skip-duplicates", source.string()});
    EXPECT_EQ(again.out,
              "1 records were added to the list.\n"
              "2 records were already in the lists.\n");
}

TEST_F(CliImport, WithoutFlagsTheRememberedOptionsDoNotCount) {
    folder.Write("quillmark.ini",
                 "[Import options]\r\nEntity from call=1\r\nSkip duplicates=1\r\n"
                 "Cards received only=1\r\nLeave out granted=1\r\n");
    auto source = logs.Write("log.adi", kOptionRecords);
    CliRun run = Import(source);
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out, "1 records were added to the list.\n2 records with errors were saved in " +
                           (logs / "log").string() + "_bad.txt file\n");
}

TEST_F(CliImport, UnknownFlagsAndMissingFilesAreUsageErrors) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "--skip-duplicates"},
          {"import", "--skip", "log.adi"},
          {"import", "--qsl-received", "a.adi", "b.adi"}}) {
        CliRun run = RunCommand(folder.path(), args);
        EXPECT_EQ(run.status, kUsageError) << args[1];
        EXPECT_NE(run.err.find("[--entity-from-call] [--skip-duplicates]"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace quillmark::cli
