#include <gtest/gtest.h>

#include <algorithm>

#include "cli_runner.h"
#include "core/text_file.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// A program folder with the shipped entity data.
class DataFolder : public test::TempFolder {
  public:
    DataFolder() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, *this / name);
        }
    }
};

std::vector<std::string> SortedLines(const std::filesystem::path& file) {
    std::vector<std::string> lines = ReadTextLines(file);
    std::sort(lines.begin(), lines.end());
    return lines;
}

constexpr const char* kLog =
    "<EOH>\n"
    "<CALL:6>JA1ABC<QSO_DATE:8>19990102<BAND:3>20M<MODE:3>SSB<DXCC:3>339<EOR>\n"
    "<CALL:6>EA1ABC<QSO_DATE:8>20080102<BAND:3>40M<MODE:2>CW<DXCC:3>281<EOR>\n"
    "<CALL:6>DL1ABC<QSO_DATE:8>20500315<BAND:3>10M<MODE:3>FT8<DXCC:3>230<EOR>\n";

TEST(CliSheetAdif, WritesSheetOrderWithRowNumbersAndTheYearByThe5051Rule) {
    DataFolder folder;
    test::TempFolder logs;
    ASSERT_EQ(RunCommand(folder.path(), {"import", logs.Write("log.adi", kLog).string()}).status,
              kSuccess);
    CliRun run = RunCommand(folder.path(), {"sheet", "adif", "--out", "-"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_NE(run.out.find("<CALL:6>EA1ABC<QSO_DATE:8>20080102<BAND:3>40M<MODE:2>CW<DXCC:3>281"
                           "<COUNTRY:5>Spain<APP_QUILLMARK_ROW:1>1<EOR>"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("<QSO_DATE:8>19990102<BAND:3>20M<MODE:3>SSB<DXCC:3>339<COUNTRY:5>"
                           "Japan<APP_QUILLMARK_ROW:1>2<EOR>"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("<QSO_DATE:8>20500315<BAND:3>10M<MODE:4>RTTY"), std::string::npos);
}

TEST(CliSheetAdif, SatelliteRowsHavePropModeAndTypedNamesNoDxcc) {
    DataFolder folder;
    folder.Write("qsl_2.tnv",
                 "  2M SAT   08-01-01 JA1ABC          Japan\r\n"
                 " 20M CW    08-01-01 XX1ABC          Atlantis\r\n");
    CliRun run = RunCommand(folder.path(), {"sheet", "adif", "--out", "-"});
    EXPECT_NE(run.out.find("<BAND:2>2M<PROP_MODE:3>SAT<DXCC:3>339<COUNTRY:5>Japan"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("<BAND:3>20M<MODE:2>CW<COUNTRY:8>Atlantis"), std::string::npos);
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
    EXPECT_EQ(SortedLines(second / "qsl_1.tnv"), SortedLines(first / "qsl_1.tnv"));
}

}  // namespace
}  // namespace quillmark::cli
