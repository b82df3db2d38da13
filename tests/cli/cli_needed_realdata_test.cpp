#include <gtest/gtest.h>

#include <sstream>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

// The CSV's entities with a QSO that claims nothing: every line but the header whose count of
// such QSOs is not 0.
size_t WithUnclaimedQso(const std::string& csv) {
    std::istringstream lines(csv);
    size_t count = 0;
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        count += line.ends_with(",0,,") ? 0 : 1;
    }
    return count;
}

// The counts were worked out by tools/count_needed.py from the log and dxcc_entities.tnv, not
// by the program: the log imported whole, no credit granted, no application pending. The log's
// only QSOs on no band slot are on 60 m, which claim Mixed and their mode, so no needed entity
// has a QSO that claims nothing.
TEST(CliNeededRealData, TheLogger32LogLeavesTheCountedEntitiesNeeded) {
    if (!std::filesystem::is_directory(test::RealDataFolder())) {
        GTEST_SKIP() << "the real logs are not beside the checkout";
    }
    test::TempFolder folder;
    test::TempFolder work;
    for (const char* name : {"cty.dat", "dxcc_adif.tnv", "dxcc_entities.tnv", "dxcc_awards.tnv"}) {
        std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
    }
    const auto log = work / "logger32.adi";
    std::filesystem::copy_file(test::RealDataFolder() / "logger32-4.0_k0xm_ham2k-samples.adi", log);
    const CliRun import = RunCommand(folder.path(), {"import", log.string()});
    ASSERT_EQ(import.status, kSuccess) << import.err;

    struct Case {
        const char* award;
        const char* countLine;
        size_t withUnclaimedQso;
    };
    const Case cases[] = {
        {"Mixed", "Still needed for Mixed: 128 current entities.\n", 0},
        {"20M", "Still needed for 20M: 286 current entities.\n", 0},
        {"CW", "Still needed for CW: 227 current entities.\n", 0},
        {"Challenge", "Still needed for Challenge: 2842 slots of 339 current entities.\n", 0},
    };
    for (const Case& c : cases) {
        const CliRun text = RunCommand(folder.path(), {"progress", "--needed", c.award});
        EXPECT_EQ(text.status, kSuccess) << text.err;
        EXPECT_TRUE(text.out.starts_with(c.countLine)) << c.award << ":\n" << text.out;
        const CliRun csv = RunCommand(folder.path(), {"progress", "--needed", c.award, "--csv"});
        EXPECT_EQ(WithUnclaimedQso(csv.out), c.withUnclaimedQso) << c.award;
    }
}

}  // namespace
}  // namespace quillmark::cli
