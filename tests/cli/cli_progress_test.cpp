#include <gtest/gtest.h>

#include "cli_runner.h"
#include "storage/folder_lock.h"
#include "storage/program_folders.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

class CliProgress : public ::testing::Test {
  protected:
    CliProgress() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
        folder.Write("qsl_1.tnv",
                     " 20M CW    08-01-01 JA1ABC          Japan\r\n"
                     " 40M CW    08-01-01 EA1ABC          Spain\r\n");
        folder.Write("qsl_2.tnv", "  2M SAT   08-01-01 JA2ABC          Japan\r\n");
    }

    CliRun Run(const std::vector<std::string>& arguments) {
        return RunCommand(folder.path(), arguments);
    }

    test::TempFolder folder;
    test::TempFolder logs;
};

constexpr const char* kCreditLog =
    "<EOH>\n"
    "<CALL:6>JA1ABC<DXCC:3>339<BAND:3>20M<MODE:2>CW<CREDIT_GRANTED:14>DXCC,DXCC_BAND<EOR>\n"
    "<CALL:6>EA1ABC<BAND:3>40M<MODE:3>SSB<CREDIT_GRANTED:9>DXCC_MODE<EOR>\n";

// A QSO the check rejects claims nothing in the progress either.
TEST_F(CliProgress, WhatTheCheckRejectsClaimsNothing) {
    folder.Write("qsl_1.tnv",
                 " 20M CW    08-02-30 JA1ABC          Japan\r\n"
                 " 40M CW    08-99-01 EA1ABC          Spain\r\n"
                 " 15M CW    08-01-01 ZZ1ZZ           Atlantis\r\n");
    folder.Write("qsl_2.tnv", "");
    const CliRun check = Run({"check"});
    EXPECT_EQ(check.status, kFailure);
    const CliRun run = Run({"progress"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out.find("Japan"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Spain"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Atlantis"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("New credits: 0 entities"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 QSOs have errors the check reports and claim no slot."),
              std::string::npos)
        << run.out;
}

TEST_F(CliProgress, CsvGivesTheCountsOfBothLists) {
    CliRun run = Run({"progress", "--csv"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out,
              "Entity,Mixed,CW,PHONE,DIGITAL,SAT,160M,80M,40M,30M,20M,17M,15M,12M,10M,6M,2M,70CM\n"
              "Japan,2,1,0,0,1,0,0,0,0,1,0,0,0,0,0,0,0\n"
              "Spain,1,1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\n"
              "Total,2,2,0,0,1,0,0,1,0,1,0,0,0,0,0,0,0\n"
              "Challenge,2\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliProgress, CreditsImportListAndClearChangeWhatTheTableMarks) {
    const auto log = logs.Write("credits.adi", kCreditLog);
    CliRun imported = Run({"credits", "import", log.string()});
    EXPECT_EQ(imported.status, kSuccess) << imported.err;
    EXPECT_EQ(imported.out, "3 granted slots from 2 of 2 records.\n");
    EXPECT_EQ(Run({"credits", "list"}).out, "Mixed,Japan\n20M,Japan\nPHONE,Spain\n");

    CliRun table = Run({"progress"});
    EXPECT_EQ(table.status, kSuccess) << table.err;
    EXPECT_NE(table.out.find("Japan        2g 1+    .       .   1+   .   .   .   .   1g"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("New credits: 1 entity, 3 mode credits, 1 band credit.\n"),
              std::string::npos)
        << table.out;

    EXPECT_EQ(Run({"credits", "clear"}).status, kSuccess);
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "");
    EXPECT_EQ(Run({"credits", "list"}).out, "");
}

TEST_F(CliProgress, CreditsImportReadsRecordsThatShareALineWithEachOtherAndTheHeader) {
    std::string oneLine = kCreditLog;
    std::erase(oneLine, '\n');
    const auto log = logs.Write("credits.adi", oneLine + "\n");
    CliRun imported = Run({"credits", "import", log.string()});
    EXPECT_EQ(imported.status, kSuccess) << imported.err;
    EXPECT_EQ(imported.out, "3 granted slots from 2 of 2 records.\n");
    EXPECT_EQ(Run({"credits", "list"}).out, "Mixed,Japan\n20M,Japan\nPHONE,Spain\n");
}

TEST_F(CliProgress, ALogWithoutCreditsOrADamagedFileLosesNothing) {
    folder.Write("granted_credits.tnv", "20M,Japan\r\nsmudge\r\n");
    const auto plain = logs.Write("plain.adi", "<EOH>\n<CALL:4>K1AB<BAND:3>20M<EOR>\n");
    CliRun none = Run({"credits", "import", plain.string()});
    EXPECT_EQ(none.status, kFailure);
    EXPECT_NE(none.err.find("the granted credits stay as they were"), std::string::npos);
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "20M,Japan\r\nsmudge\r\n");

    CliRun missing = Run({"credits", "import", (logs / "gone.adi").string()});
    EXPECT_EQ(missing.status, kFailure);
    EXPECT_NE(missing.err.find("gone.adi"), std::string::npos);

    CliRun list = Run({"credits", "list"});
    EXPECT_EQ(list.status, kSuccess);
    EXPECT_EQ(list.out, "20M,Japan\n");
    EXPECT_EQ(list.err,
              "warning: 1 line of granted_credits.tnv skipped, not \"BAND or MODE,entity\":"
              "\nLine 2: \"smudge\"\nIt stays in " +
                  (folder / "granted_credits.tnv").string() +
                  " until the next import of granted credits replaces it.\n");
}

TEST_F(CliProgress, CreditsWritesWaitForNoOneOnABusyFolder) {
    folder.Write("granted_credits.tnv", "20M,Japan\r\n");
    FolderLock window(folder.path());
    ASSERT_EQ(window.state(), FolderLock::State::Held);
    const auto log = logs.Write("credits.adi", kCreditLog);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"credits", "import", log.string()},
          std::vector<std::string>{"credits", "clear"}}) {
        CliRun run = Run(arguments);
        EXPECT_EQ(run.status, kFailure);
        EXPECT_NE(run.err.find("Another Quillmark program"), std::string::npos);
    }
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "20M,Japan\r\n");
    // Reading goes on beside the window.
    EXPECT_EQ(Run({"credits", "list"}).status, kSuccess);
    EXPECT_EQ(Run({"progress"}).status, kSuccess);
}

TEST_F(CliProgress, WrongArgumentsGiveTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"progress", "--tsv"}, std::vector<std::string>{"credits"},
          std::vector<std::string>{"credits", "import"},
          std::vector<std::string>{"credits", "list", "x"}}) {
        CliRun run = Run(arguments);
        EXPECT_EQ(run.status, kUsageError);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace quillmark::cli
