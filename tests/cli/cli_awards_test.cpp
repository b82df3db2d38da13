#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// A folder with the shipped entity data, East Germany (deleted) and two current entities.
class CliAwards : public ::testing::Test {
  protected:
    CliAwards() {
        for (const char* name :
             {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv", "dxcc_awards.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
        folder.Write("qsl_1.tnv",
                     " 20M CW    85-01-01 Y21ABC          East Germany\r\n"
                     " 40M CW    85-01-01 Y22ABC          East Germany\r\n"
                     " 20M CW    08-01-01 JA1ABC          Japan\r\n"
                     " 40M CW    08-01-01 EA1ABC          Spain\r\n");
        folder.Write("qsl_2.tnv", "");
    }

    CliRun Run(const std::vector<std::string>& arguments) {
        return RunCommand(folder.path(), arguments);
    }

    test::TempFolder folder;
};

TEST_F(CliAwards, ADeletedEntityCountsAllTimeNeverInTheChallenge) {
    const CliRun csv = Run({"progress", "--csv"});
    EXPECT_EQ(csv.status, kSuccess) << csv.err;
    EXPECT_EQ(csv.out,
              "Entity,Mixed,CW,PHONE,DIGITAL,SAT,160M,80M,40M,30M,20M,17M,15M,12M,10M,6M,2M,70CM\n"
              "Japan,1,1,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0\n"
              "Spain,1,1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0\n"
              "East Germany (deleted),2,2,0,0,0,0,0,1,0,1,0,0,0,0,0,0,0\n"
              "Total,3,3,0,0,0,0,0,2,0,2,0,0,0,0,0,0,0\n"
              "Current,2,2,0,0,0,0,0,1,0,1,0,0,0,0,0,0,0\n"
              "Challenge,2\n");
    const CliRun text = Run({"progress"});
    EXPECT_EQ(text.status, kSuccess) << text.err;
    EXPECT_NE(text.out.find("DXCC Challenge: 2 band slots."), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("1 deleted entity counts in the Total line"), std::string::npos)
        << text.out;
}

// The line of an award in the standings, its blanks collapsed: "Mixed 1 1 3 100 97".
std::string StandingOf(const std::string& text, const std::string& award) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(award + "  ")) {
            std::istringstream words(line.substr(award.size()));
            std::string collapsed = award;
            for (std::string word; words >> word;) {
                collapsed += " " + word;
            }
            return collapsed;
        }
    }
    return "no line for " + award + " in:\n" + text;
}

// Hand-counted: Japan 20M and Spain 40M, East Germany (deleted) on both; Japan granted on
// Mixed and 20M; no application pending; 340 current entities.
TEST_F(CliAwards, AwardsShowWhereEachAwardStands) {
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n20M,Japan\r\n");
    const CliRun run = Run({"progress", "--awards"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Mixed", "Mixed 1 1 3 100 97"},  // East Germany counts all-time
        {"Phone", "Phone 0 0 0 100 100"},
        {"CW", "CW 0 0 3 100 97"},
        {"40M", "40M 0 0 2 100 98"},
        {"20M", "20M 1 1 2 100 98"},
        {"2M", "2M 0 0 0 100 100"},
        // 40M and 20M have one current entity each, the other bands none.
        {"5-Band DXCC", "5-Band DXCC 0 0 0 5 bands at 100 498"},
        {"Challenge", "Challenge 1 1 2 1000 998"},  // never East Germany
        {"Honor Roll", "Honor Roll 1 1 2 331 329"},
        {"Honor Roll #1", "Honor Roll #1 1 1 2 340 338"},
    };
    for (const auto& [award, line] : expected) {
        EXPECT_EQ(StandingOf(run.out, award), line);
    }
}

TEST_F(CliAwards, ADamagedOrMissingTableIsNamed) {
    folder.Write("dxcc_awards.tnv", "# steps\nMixed | Mixed | all-time | 100 15O\n");
    CliRun run = Run({"progress", "--awards"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("dxcc_awards.tnv, line 2: \"15O\" is no step."), std::string::npos)
        << run.err;

    std::filesystem::remove(folder / "dxcc_awards.tnv");
    run = Run({"progress", "--awards"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_NE(run.err.find("dxcc_awards.tnv is missing"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quillmark::cli
