#include <gtest/gtest.h>

#include <algorithm>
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

// Hand-counted: Japan's Mixed slot is granted, Spain's pending in the application recorded
// with its 40 m QSO, Hawaii's new, Kosovo's too from its 60 m QSO and Fiji's from its 1974 CW
// QSO; Brazil's only QSO is a ship's and claims nothing; East Germany, deleted, has a QSO but
// is never needed. 340 current entities less those five.
TEST_F(CliAwards, NeededListsTheCurrentEntitiesWithoutASlot) {
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n");
    folder.Write("qsl_1.tnv", "");
    folder.Write("qsl_2.tnv", " 40M CW    08-01-01 EA1ABC          Spain\r\n");
    ASSERT_EQ(Run({"applications", "record"}).status, kSuccess);
    folder.Write("qsl_2.tnv",
                 " 40M CW    08-01-01 JA1ABC          Japan\r\n"
                 " 20M CW    08-01-01 KH6ABC          Hawaii\r\n"
                 " 60M CW    19-01-01 Z61ABC          Republic of Kosovo\r\n"
                 " 20M CW    85-01-01 Y21ABC          East Germany\r\n"
                 " 20M CW    08-01-01 PY1ABC/MM       Brazil\r\n"
                 " 20M CW    74-12-31 3D2ABC          Fiji\r\n");

    const CliRun text = Run({"progress", "--needed", "mixed"});
    EXPECT_EQ(text.status, kSuccess) << text.err;
    EXPECT_TRUE(text.out.starts_with("Still needed for Mixed: 335 current entities.\n\n"))
        << text.out;
    EXPECT_NE(text.out.find("\nBrazil                    PY      SA         Mixed  No. 5: the "
                            "call PY1ABC/MM is a ship's or an aircraft's (/MM, /AM): it counts "
                            "for no DXCC entity\n"),
              std::string::npos)
        << text.out;
    for (const char* absent : {"\nJapan ", "\nSpain ", "\nHawaii ", "\nRepublic of Kosovo ",
                               "\nFiji ", "East Germany"}) {
        EXPECT_EQ(text.out.find(absent), std::string::npos) << absent;
    }

    const CliRun csv = Run({"progress", "--csv", "--needed", "Mixed"});
    EXPECT_EQ(csv.status, kSuccess) << csv.err;
    EXPECT_TRUE(csv.out.starts_with(
        "Entity,Prefix,Continent,Slots,QSOs claiming nothing,First such QSO,Reason\n"))
        << csv.out;
    EXPECT_NE(csv.out.find("\nBrazil,PY,SA,Mixed,1,5,\"the call PY1ABC/MM is a ship's or an "
                           "aircraft's (/MM, /AM): it counts for no DXCC entity\"\n"),
              std::string::npos)
        << csv.out;
    EXPECT_EQ(static_cast<size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')), 1u + 335u);

    // Japan's granted Mixed slot is no 20 m slot; Hawaii's and Fiji's QSOs claim theirs;
    // Kosovo's 60 m QSO claims no band, so is no QSO the 20 m slot could have had.
    const CliRun band = Run({"progress", "--needed", "20M"});
    EXPECT_TRUE(band.out.starts_with("Still needed for 20M: 338 current entities.\n")) << band.out;
    const CliRun bandCsv = Run({"progress", "--csv", "--needed", "20M"});
    EXPECT_NE(bandCsv.out.find("\nRepublic of Kosovo,Z6,EU,20M,0,,\n"), std::string::npos)
        << bandCsv.out;

    // Kosovo's 60 m CW QSO claims its CW slot; Fiji's CW slot is lost to the date, read as 1974
    // since 2074 lies after today. 340 less Japan, Hawaii, Spain and Kosovo.
    const CliRun cw = Run({"progress", "--csv", "--needed", "CW"});
    EXPECT_EQ(static_cast<size_t>(std::count(cw.out.begin(), cw.out.end(), '\n')), 1u + 336u);
    EXPECT_EQ(cw.out.find("\nRepublic of Kosovo,"), std::string::npos) << cw.out;
    EXPECT_NE(cw.out.find("\nFiji,3D2,OC,CW,1,6,\"the date 1974-12-31 lies before 1975-01-01, "
                          "when the CW award began: this QSO claims no slot of it\"\n"),
              std::string::npos)
        << cw.out;
}

TEST_F(CliAwards, NeededTakesOneKnownAward) {
    const CliRun unknown = Run({"progress", "--needed", "Nowhere"});
    EXPECT_EQ(unknown.status, kUsageError);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("no award is called \"Nowhere\"; the awards: Mixed, Phone, CW"),
              std::string::npos)
        << unknown.err;
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"progress", "--needed"},
                                               {"progress", "--needed", "--csv"},
                                               {"progress", "--needed", "CW", "--marks"},
                                               {"progress", "--needed", "CW", "--csv", "--csv"}}) {
        EXPECT_EQ(Run(arguments).status, kUsageError) << arguments.back();
    }
}

}  // namespace
}  // namespace quillmark::cli
