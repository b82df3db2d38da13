#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// A folder with the shipped entity data, East Germany (deleted) and two current entities.
class CliAwards : public ::testing::Test {
  protected:
    CliAwards() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv"}) {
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

}  // namespace
}  // namespace quillmark::cli
