#include <gtest/gtest.h>

#include "award/progress_text.h"

namespace quillmark {
namespace {

SheetRow Qso(std::string band, std::string mode, std::string entity) {
    SheetRow row;
    row.band = std::move(band);
    row.mode = std::move(mode);
    row.entity = std::move(entity);
    return row;
}

AwardGrid SmallGrid() {
    return BuildAwardGrid({Qso("20M", "CW", "Japan"), Qso("20M", "CW", "Japan"),
                           Qso("2M", "SAT", "Bonaire, Curacao"), Qso("6M", "PHONE", "Say \"A\"")},
                          {"?????", "Bonaire, Curacao", "Japan"});
}

TEST(ProgressText, CsvHasTheHeaderAnEntityLineEachTheTotalAndTheChallenge) {
    EXPECT_EQ(ProgressCsv(SmallGrid()),
              "Entity,Mixed,CW,PHONE,DIGITAL,SAT,160M,80M,40M,30M,20M,17M,15M,12M,10M,6M,2M,70CM\n"
              "\"Bonaire, Curacao\",1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0\n"
              "Japan,2,2,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0\n"
              "\"Say \"\"A\"\"\",1,0,1,0,0,0,0,0,0,0,0,0,0,0,1,0,0\n"
              "Total,3,1,1,0,1,0,0,0,0,1,0,0,0,0,1,0,0\n"
              "Challenge,2\n");
}

TEST(ProgressText, TextTableMarksNewAndGrantedSlots) {
    GrantedCredits granted;
    granted.Grant("Japan", kMixedColumn);
    granted.Grant("Japan", *BandColumn("40M"));
    const std::string expected =
        "Entity           Mixed CW PHONE DIGITAL SAT 160M 80M 40M 30M 20M 17M 15M 12M 10M 6M 2M "
        "70CM\n"
        "Bonaire, Curacao    1+ .     .       .   1+   .   .   .   .   .   .   .   .   .  .  .    "
        ".\n"
        "Japan               2g 2+    .       .   .    .   .   .g  .   2+  .   .   .   .  .  .    "
        ".\n"
        "Say \"A\"             1+ .     1+      .   .    .   .   .   .   .   .   .   .   .  1+ .   "
        " "
        ".\n"
        "Total               3  1     1       0   1    0   0   0   0   1   0   0   0   0  1  0    "
        "0\n"
        "\n"
        "+ new credit   g granted\n"
        "DXCC Challenge: 2 band slots.\n"
        "New credits: 2 entities, 3 mode credits, 2 band credits.\n";
    EXPECT_EQ(ProgressText(SmallGrid(), granted), expected);
}

}  // namespace
}  // namespace quillmark
