/*
 * Runs the command line in temporary program folders and checks the ADIF text that "sheet adif"
 * makes from the stored QSO lists. The first two tests search the printed output, which "--out -"
 * sends to standard output, for single records. The last two go full circle: the lists of one
 * folder are written as ADIF, imported into a second folder, and the stored lines of both are
 * compared. Each of those steps needs the one before it, so they use ASSERT and end the test at
 * the first failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include <algorithm>

#include "cli_runner.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// A program folder with the shipped entity data.
class DataFolder : public test::TempFolder {
  public:
    // copy_file throws when a source is absent or the target already exists, so a test does not go
    // on with only part of the entity data.
    DataFolder() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, *this / name);
        }
    }
};

// Sorting makes a comparison blind to line order, while a lost, added or doubled line still shows
// as a difference.
std::vector<std::string> SortedLines(const std::filesystem::path& file) {
    std::vector<std::string> lines = ReadTextLines(file);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The number after a colon is the length of the value, so a changed value needs its number changed
// too: JA1ABC has 6 characters. The log has 20M before 40M, which lets the test tell sheet order
// from log order.
constexpr const char* kLog =
    "<EOH>\n"
    "<CALL:6>JA1ABC<QSO_DATE:8>19990102<BAND:3>20M<MODE:3>SSB<DXCC:3>339<EOR>\n"
    "<CALL:6>EA1ABC<QSO_DATE:8>20080102<BAND:3>40M<MODE:2>CW<DXCC:3>281<EOR>\n"
    "<CALL:6>DL1ABC<QSO_DATE:8>20500315<BAND:3>10M<MODE:3>FT8<DXCC:3>230<EOR>\n";

TEST(CliSheetAdif, WritesSheetOrderWithRowNumbersAndTheYearWidenedAgainstToday) {
    DataFolder folder;
    test::TempFolder logs;
    ASSERT_EQ(RunCommand(folder.path(), {"import", logs.Write("log.adi", kLog).string()}).status,
              kSuccess);
    CliRun run = RunCommand(folder.path(), {"sheet", "adif", "--out", "-"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    // EA1ABC is second in the log but row 1 here, because 40M comes before 20M on the sheet. The
    // log gives only the entity number 281; the name Spain is added on the way.
    EXPECT_NE(run.out.find("<QSO_DATE:8>20080102<BAND:3>40M<MODE:2>CW<DXCC:3>281<CALL:6>EA1ABC"
                           "<COUNTRY:5>Spain<APP_QUILLMARK_ROW:1>1<EOR>"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("<QSO_DATE:8>19990102<BAND:3>20M<MODE:3>SSB<DXCC:3>339<CALL:6>JA1ABC"
                           "<COUNTRY:5>Japan<APP_QUILLMARK_ROW:1>2<EOR>"),
              std::string::npos)
        << run.out;
    // The stored "50" is widened against today: no QSO lies after today's year.
    const auto sheetOn = [&folder](std::chrono::sys_days day) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        RunCli({"sheet", "adif", "--out", "-"}, folder.path(), in, out, err,
               [day] { return day + std::chrono::hours(12); });
        return out.str();
    };
    using namespace std::chrono;
    // With today in 2026 the year 2050 would lie ahead, so "50" becomes 1950; with today in 2050
    // it stays 2050. The log's FT8 comes out as RTTY, hence MODE:4.
    EXPECT_NE(sheetOn(2026y / June / 1).find("<QSO_DATE:8>19500315<BAND:3>10M<MODE:4>RTTY"),
              std::string::npos);
    EXPECT_NE(sheetOn(2050y / June / 1).find("<QSO_DATE:8>20500315<BAND:3>10M<MODE:4>RTTY"),
              std::string::npos);
}

TEST(CliSheetAdif, SatelliteRowsHavePropModeAndTypedNamesNoDxcc) {
    DataFolder folder;
    folder.Write("qsl_2.tnv",
                 "  2M SAT   08-01-01 JA1ABC          Japan\r\n"
                 " 20M CW    08-01-01 XX1ABC          Atlantis\r\n");
    CliRun run = RunCommand(folder.path(), {"sheet", "adif", "--out", "-"});
    // A satellite QSO has SAT in its mode column, and it goes out twice, as MODE and as PROP_MODE.
    EXPECT_NE(run.out.find("<BAND:2>2M<MODE:3>SAT<PROP_MODE:3>SAT<DXCC:3>339<CALL:6>JA1ABC"
                           "<COUNTRY:5>Japan"),
              std::string::npos)
        << run.out;
    // The match wants CALL right after MODE, so a DXCC field between them would make it fail. The
    // typed name still goes out as COUNTRY.
    EXPECT_NE(run.out.find("<BAND:3>20M<MODE:2>CW<CALL:6>XX1ABC<COUNTRY:8>Atlantis"),
              std::string::npos);
}

// A line as an import writes it: 98 characters, the entity followed by blanks.
std::string ImportedLine(std::string line) {
    // The columns are fixed, so the entity must already stand in its place; resize pads the end,
    // and would cut a line longer than 98.
    line.resize(98, ' ');
    return line;
}

// Every kind of row: the sheets written and imported into an empty folder give both lists
// back byte for byte, but for the "<" left out of a call, which the report names.
TEST(CliSheetAdif, EveryRowKindComesBackInItsListAndOrder) {
    DataFolder first;
    DataFolder second;
    test::TempFolder files;
    // These become rows 1 to 5. Row 3 has an entity that no longer exists. Row 4 has a call that
    // looks like an ADIF field, and its "<" would start a new tag if it were written as it stands.
    const std::vector<std::string> single = {
        ImportedLine(" 20M PHONE 08-01-02 JA1ABC          Japan"),
        ImportedLine(" 20M CW    08-01-03 EA1ABC          Spain"),
        ImportedLine(" 20M CW    80-01-01 DM2ABC          East Germany"),
        ImportedLine(" 20M RTTY  08-01-05 <BAND:3>40M     Japan"),
        ImportedLine("  2M SAT   08-01-01 JA2ABC          Japan"),
    };
    // Two cards of the multiple list: K1ABC's two QSOs, then JA1ABC's.
    const std::vector<std::string> multiple = {
        ImportedLine(" 40M CW    09-01-01 K1ABC           United States"),
        ImportedLine(" 15M CW    09-01-01 K1ABC           United States"),
        ImportedLine(" 20M CW    09-02-01 JA1ABC          Japan"),
    };
    auto text = [](const std::vector<std::string>& lines) {
        std::string joined;
        for (const std::string& line : lines) {
            joined += line + "\r\n";
        }
        return joined;
    };
    first.Write("qsl_1.tnv", text(single));
    first.Write("qsl_2.tnv", text(multiple));
    const auto sheets = files / "sheets.adi";
    const CliRun written = RunCommand(first.path(), {"sheet", "adif", "--out", sheets.string()});
    ASSERT_EQ(written.status, kSuccess) << written.err;
    EXPECT_NE(written.out.find("\"<\" was left out of the CALL or COUNTRY of row 4: "),
              std::string::npos)
        << written.out;
    // The last record stands on the last line. Its row number runs on from the single list, 5 + 3
    // = 8, and it is card 2 because the two K1ABC rows share card 1.
    const std::string adif = ReadTextLines(sheets).back();
    EXPECT_NE(adif.find("<CALL:6>JA1ABC<COUNTRY:5>Japan<APP_QUILLMARK_ROW:1>8"
                        "<APP_QUILLMARK_LIST:8>multiple<APP_QUILLMARK_CARD:1>2<EOR>"),
              std::string::npos)
        << adif;

    const CliRun imported = RunCommand(second.path(), {"import", sheets.string()});
    ASSERT_EQ(imported.status, kSuccess) << imported.err;
    EXPECT_EQ(imported.out,
              "8 records were added to the list.\n"
              "3 of them went to the multiple-QSO list, as the file marks them.\n");
    std::vector<std::string> expected = single;
    // Without its "<" the call has 10 characters instead of 11, and one more blank after it keeps
    // the entity in its column.
    expected[3] = ImportedLine(" 20M RTTY  08-01-05 BAND:3>40M      Japan");
    std::sort(expected.begin(), expected.end());
    // The single list is compared without regard to order, the multiple list byte for byte, so
    // there a changed order fails the test.
    EXPECT_EQ(SortedLines(second / "qsl_1.tnv"), expected);
    EXPECT_EQ(second.Read("qsl_2.tnv"), first.Read("qsl_2.tnv"));
}

// The real Logger32 log, imported, written as ADIF and imported into an empty folder, gives
// the same lines.
TEST(CliSheetAdif, ImportingTheFileIntoAnEmptyFolderGivesTheSameLines) {
    DataFolder first;
    DataFolder second;
    test::TempFolder logs;
    const auto log = logs / "logger32.adi";
    std::filesystem::copy_file(test::RealDataFolder() / "logger32-4.0_k0xm_ham2k-samples.adi", log);
    ASSERT_EQ(RunCommand(first.path(), {"import", log.string()}).status, kSuccess);
    const auto sheets = logs / "sheets.adi";
    CliRun written = RunCommand(first.path(), {"sheet", "adif", "--out", sheets.string()});
    ASSERT_EQ(written.status, kSuccess) << written.err;
    ASSERT_EQ(RunCommand(second.path(), {"import", sheets.string()}).status, kSuccess);
    // Both files were written by an import, so the lines can be compared whole, padding included.
    EXPECT_EQ(SortedLines(second / "qsl_1.tnv"), SortedLines(first / "qsl_1.tnv"));
}

}  // namespace
}  // namespace quillmark::cli
