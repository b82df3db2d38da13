// A command run with sudo in a user's folder: the user's planted links lead it nowhere, and
// what it makes stays the user's.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

constexpr const char* kLine = " 20M CW    08-01-02 K1ABC           United States\r\n";
constexpr const char* kOneRecord =
    "<EOH>\r\n<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n";
constexpr const char* kBadRecord =
    "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>20M<MODE:3>SSB<EOR>\r\n";

class CliRootRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::MayGiveFilesAway()) {
            GTEST_SKIP() << "only a run as root meets links another user planted";
        }
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
        test::GiveToOtherUser(folder.path());
        const std::filesystem::path secret = vault.Write("shadow", "root:secret:1:0\r\n");
        ::chmod(secret.c_str(), 0600);
        ::chmod(vault.path().c_str(), 0700);
    }

    // Root's own files, which the user of `folder` may not read.
    test::TempFolder vault;
    test::TempFolder folder;
};

// Each stored file, and the bad-records file beside the log, planted as a link to root's file.
TEST_F(CliRootRun, EveryCommandRefusesALinkTheUserPlantedAndLeavesRootsFileAlone) {
    struct Case {
        const char* linkName;
        std::vector<std::string> command;
    };
    const std::string log = folder.Write("log.adi", std::string(kOneRecord) + kBadRecord).string();
    const std::vector<Case> cases = {
        {"qsl_1.tnv", {"import", log}},
        {"qsl_1.tnv", {"list", "single"}},
        {"qsl_2.tnv", {"check"}},
        {"log_bad.txt", {"import", log}},
        {"applications.tnv", {"applications", "list"}},
        {"granted_credits.tnv", {"progress"}},
        {"sheets.pdf", {"sheet", "pdf", "--out", "sheets.pdf", "--call", "W1AW"}},
    };
    for (const Case& c : cases) {
        for (const char* name : {"qsl_1.tnv", "qsl_2.tnv", "log_bad.txt", "applications.tnv",
                                 "granted_credits.tnv", "sheets.pdf", "qsl_1_rejected.tnv"}) {
            std::filesystem::remove(folder / name);
        }
        folder.Write("qsl_1.tnv", kLine);
        folder.Write("qsl_2.tnv", "");
        std::filesystem::remove(folder / c.linkName);
        test::PlantLinkOfOtherUser(vault / "shadow", folder / c.linkName);

        std::vector<std::string> command = c.command;
        for (std::string& word : command) {
            if (word == "sheets.pdf") {
                word = (folder / word).string();
            }
        }
        const CliRun run = RunCommand(folder.path(), command);
        EXPECT_NE(run.status, kSuccess) << c.linkName << ": " << run.out;
        EXPECT_NE(run.err.find((folder / c.linkName).string() + ": a symbolic link owned by user"),
                  std::string::npos)
            << c.linkName << ": " << run.err;
        EXPECT_EQ(run.out.find("root:secret"), std::string::npos) << c.linkName;
        EXPECT_EQ(vault.Read("shadow"), "root:secret:1:0\r\n") << c.linkName;
        EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_rejected.tnv")) << c.linkName;
    }
}

TEST_F(CliRootRun, WhatTheImportMakesBelongsToTheFolderOwner) {
    const std::filesystem::path log = folder.Write("log.adi", std::string(kOneRecord) + kBadRecord);
    test::GiveToOtherUser(log);
    ::chmod(log.c_str(), 0600);
    const CliRun run = RunCommand(folder.path(), {"import", log.string()});
    ASSERT_EQ(run.status, kSuccess) << run.err;
    for (const char* name : {"qsl_1.tnv", "qsl_2.tnv", "log_bad.txt", "quillmark.lock"}) {
        EXPECT_EQ(test::OwnerOf(folder / name), test::kOtherUser) << name;
    }
    struct stat info {};
    ::stat((folder / "log_bad.txt").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the rejected records are no more public than the log";
}

}  // namespace
}  // namespace quillmark::cli
