#include <gtest/gtest.h>

#include <algorithm>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// The counts were worked out with scripts of our own, not by the program: each record's DXCC
// code against the entity its call gives (a cty.dat reader and longest-prefix lookup written
// from the file format, compared by primary prefix), and each QSO date against the DXCC list's
// dates of its entity.
TEST(CliCheckRealData, RealLogsGiveTheLookupWarningsAndNoDateErrors) {
    struct Case {
        const char* file;
        const char* lookupLine;
    };
    const Case cases[] = {
        // DXpeditions newer than the country file (E51D, W8S, TX7L ...), and calls whose entity
        // is no prefix of theirs (UA9FFV in Asiatic Russia, GB4WWA in Scotland).
        {"logger32-4.0_k0xm_ham2k-samples.adi", "Lookup differs: 69 warnings on 12 calls"},
        {"logic-10_nu4b_ham2k-samples.adi", "Lookup differs: 4 warnings on 4 calls"},
        {"mixw-3.2_wo7r_ham2k-samples.adi", "Lookup differs: 1 warning on 1 call"},
        {"clublog-export_ki2d_ham2k-samples.adi", "Lookup differs: 0 warnings on 0 calls"},
        {"lotw-detail-report_ki2d_ham2k-samples.adi", "Lookup differs: 0 warnings on 0 calls"},
    };
    for (const Case& expected : cases) {
        test::TempFolder folder;
        test::TempFolder work;
        for (const char* name : {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
        const auto log = work / expected.file;
        std::filesystem::copy_file(test::RealDataFolder() / expected.file, log);
        CliRun import = RunCommand(folder.path(), {"import", log.string()});
        ASSERT_EQ(import.status, kSuccess) << expected.file << ": " << import.err;

        CliRun check = RunCommand(folder.path(), {"check", "--call", "K1ABC"});
        EXPECT_NE(check.out.find(std::string(expected.lookupLine) + "\n"), std::string::npos)
            << expected.file << ":\n"
            << check.out;
        for (const char* dateError :
             {"lies outside the days", "when QSOs began to count", "1975-01-01", "1965-03-01"}) {
            EXPECT_EQ(check.out.find(dateError), std::string::npos)
                << expected.file << ": " << dateError;
        }
    }
}

}  // namespace
}  // namespace quillmark::cli
