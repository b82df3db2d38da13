#include <gtest/gtest.h>

#include "award/progress_text.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

// A grid whose every row may claim: the rule that decides it is tested on its own.
AwardGrid AllClaimingGrid(const SheetRowList& rows, const CountryList& countries) {
    return BuildAwardGrid(rows, std::vector<bool>(rows.size(), true), countries, test::kFixedToday);
}

AwardGrid SmallGrid() {
    return AllClaimingGrid(
        {test::QsoRow("20M", "CW", "Japan"), test::QsoRow("20M", "CW", "Japan"),
         test::QsoRow("2M", "SAT", "Bonaire, Curacao"), test::QsoRow("6M", "PHONE", "Say \"A\"")},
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

// Names come from the lists, which come from anyone's log: no cell may run as a formula, and
// no name may split a row.
TEST(ProgressText, CsvNamesCannotRunAsFormulasOrSplitARow) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=SUM(A:A)", "\"'=SUM(A:A)\""},
        {"+1", "\"'+1\""},
        {"-2+3", "\"'-2+3\""},
        {"@cmd", "\"'@cmd\""},
        {"\tTab", "\"'\tTab\""},
        {"\rCR", "\"'\rCR\""},
        {"=\"x\",y", "\"'=\"\"x\"\",y\""},
        {"Two\nLines", "\"Two\nLines\""},
        {"Car\rriage", "\"Car\rriage\""},
        {"St. Kitts-Nevis", "St. Kitts-Nevis"},
    };
    for (const auto& [name, cell] : cases) {
        const std::string csv =
            ProgressCsv(AllClaimingGrid({test::QsoRow("20M", "CW", name)}, {name}));
        const std::string line = csv.substr(csv.find('\n') + 1);
        EXPECT_EQ(line.substr(0, line.find(",1,1,")), cell) << name;
    }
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
