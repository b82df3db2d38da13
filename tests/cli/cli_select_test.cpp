#include <gtest/gtest.h>

#include <algorithm>

#include "cli_runner.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

class CliSelect : public ::testing::Test {
  protected:
    CliSelect() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
    }

    CliRun Run(const std::vector<std::string>& arguments) {
        return RunCommand(folder.path(), arguments);
    }

    std::vector<std::string> Lines(std::string_view name) const {
        return std::filesystem::exists(folder / name) ? ReadTextLines(folder / name)
                                                      : std::vector<std::string>{};
    }

    test::TempFolder folder;
};

constexpr const char* kSingle =
    " 60M CW    08-01-01 EA1ABD          ?????\r\n"
    " 40M PHONE 08-01-01 EA1ABC          Spain\r\n"
    " 20M CW    08-01-01 JA1ABC          Japan\r\n"
    " 20M CW    08-01-02 JA1ABD          Japan\r\n";

TEST_F(CliSelect, DryRunShowsThePlanAndChangesNothing) {
    folder.Write("qsl_1.tnv", kSingle);
    CliRun run = Run({"select", "--dry-run"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out,
              "QSOs:  4 -> 2\n"
              "Pages: 1 -> 1\n"
              "New credits before: 2 entities, 2 mode slots, 2 band slots\n"
              "New credits after:  2 entities, 2 mode slots, 2 band slots\n"
              "2 QSOs of the single-QSO list to set aside (1 of them with check errors, which "
              "claim nothing):\n"
              "No.     1   60M CW    08-01-01 EA1ABD          ?????\n"
              "No.     4   20M CW    08-01-02 JA1ABD          Japan\n");
    EXPECT_EQ(folder.Read("qsl_1.tnv"), kSingle);
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_set_aside.tnv"));
}

TEST_F(CliSelect, SetsAsideInOrderAppendsAndRestoreBringsEveryLineBack) {
    folder.Write("qsl_1.tnv", kSingle);
    folder.Write("qsl_1_set_aside.tnv",
                 " 15M CW    08-01-01 DL1ABC          Fed. Rep. of Germany\r\n");
    CliRun run = Run({"select"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(Lines("qsl_1.tnv"),
              (std::vector<std::string>{" 40M PHONE 08-01-01 EA1ABC          Spain",
                                        " 20M CW    08-01-01 JA1ABC          Japan"}));
    EXPECT_EQ(Lines("qsl_1_set_aside.tnv"),
              (std::vector<std::string>{" 15M CW    08-01-01 DL1ABC          Fed. Rep. of Germany",
                                        " 60M CW    08-01-01 EA1ABD          ?????",
                                        " 20M CW    08-01-02 JA1ABD          Japan"}));

    CliRun restored = Run({"select", "--restore"});
    EXPECT_EQ(restored.status, kSuccess) << restored.err;
    EXPECT_EQ(restored.out, "3 QSOs brought back into the single-QSO list\n");
    EXPECT_EQ(Lines("qsl_1.tnv"), (std::vector<std::string>{
                                      " 60M CW    08-01-01 EA1ABD          ?????",
                                      " 40M PHONE 08-01-01 EA1ABC          Spain",
                                      " 20M CW    08-01-01 JA1ABC          Japan",
                                      " 20M CW    08-01-02 JA1ABD          Japan",
                                      " 15M CW    08-01-01 DL1ABC          Fed. Rep. of Germany"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_set_aside.tnv"));
}

// A line with no band to sort it in by stays set aside; the good lines around it come back.
TEST_F(CliSelect, RestoreLeavesALineWithNoBandSetAsideAndBringsTheOthersBack) {
    folder.Write("qsl_1.tnv", " 20M CW    08-01-01 JA1ABC          Japan\r\n");
    folder.Write("qsl_1_set_aside.tnv",
                 " 40M PHONE 08-01-01 EA1ABC          Spain\r\n"
                 "  XM CW    08-01-02 Q1X             Spain\r\n"
                 " 15M CW    08-01-01 DL1ABC          Fed. Rep. of Germany\r\n");
    CliRun restored = Run({"select", "--restore"});
    EXPECT_EQ(restored.status, kSuccess) << restored.err;
    EXPECT_EQ(restored.out, "2 QSOs brought back into the single-QSO list\n");
    EXPECT_EQ(Lines("qsl_1.tnv"), (std::vector<std::string>{
                                      " 40M PHONE 08-01-01 EA1ABC          Spain",
                                      " 20M CW    08-01-01 JA1ABC          Japan",
                                      " 15M CW    08-01-01 DL1ABC          Fed. Rep. of Germany"}));
    EXPECT_EQ(Lines("qsl_1_set_aside.tnv"),
              (std::vector<std::string>{"  XM CW    08-01-02 Q1X             Spain"}));
}

TEST_F(CliSelect, TheMultipleListIsNeverChangedAndItsSlotsNeedNoSingleQso) {
    folder.Write("qsl_1.tnv", kSingle);
    const char* multiple = " 20M CW    08-02-01 JA1XYZ          Japan\r\n";
    folder.Write("qsl_2.tnv", multiple);
    EXPECT_EQ(Run({"select"}).status, kSuccess);
    EXPECT_EQ(Lines("qsl_1.tnv"),
              (std::vector<std::string>{" 40M PHONE 08-01-01 EA1ABC          Spain"}));
    EXPECT_EQ(folder.Read("qsl_2.tnv"), multiple);
}

TEST_F(CliSelect, WrongArgumentsAreUsageErrors) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"select", "--dry-run", "--restore"},
                                               {"select", "--now"},
                                               {"select", "--dry-run", "--dry-run"}}) {
        EXPECT_EQ(Run(arguments).status, kUsageError);
    }
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The Logger32 log as an applicant would import it; the numbers were worked out apart from the
// program, entity by entity, by an exhaustive search over the QSOs' distinct slot sets.
TEST_F(CliSelect, TheRealLogger32LogKeepsTheFewestQsosAndComesBackWhole) {
    test::TempFolder logs;
    const auto log = logs / "logger32.adi";
    std::filesystem::copy_file(test::RealDataFolder() / "logger32-4.0_k0xm_ham2k-samples.adi", log);
    ASSERT_EQ(Run({"import", log.string()}).status, kSuccess);
    const std::vector<std::string> imported = Lines("qsl_1.tnv");
    ASSERT_EQ(imported.size(), 1014u);

    CliRun run = Run({"select"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_NE(run.out.find("QSOs:  1014 -> 572\nPages: 41 -> 23\n"
                           "New credits before: 212 entities, 317 mode slots, 558 band slots\n"
                           "New credits after:  212 entities, 317 mode slots, 558 band slots\n"
                           // The ten 60 m QSOs claim Mixed and their mode, each already
                           // claimed by another QSO: set aside, but no longer as errors.
                           "442 QSOs of the single-QSO list to set aside:\n"),
              std::string::npos)
        << run.out;
    std::vector<std::string> both = Lines("qsl_1.tnv");
    EXPECT_EQ(both.size(), 572u);
    for (std::string& line : Lines("qsl_1_set_aside.tnv")) {
        both.push_back(std::move(line));
    }
    EXPECT_EQ(Sorted(both), Sorted(imported));

    CliRun again = Run({"select", "--dry-run"});
    EXPECT_NE(again.out.find("none is set aside"), std::string::npos) << again.out;

    EXPECT_EQ(Run({"select", "--restore"}).status, kSuccess);
    EXPECT_EQ(Lines("qsl_1.tnv"), imported);
}

}  // namespace
}  // namespace quillmark::cli
