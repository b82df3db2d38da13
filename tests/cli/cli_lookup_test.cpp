#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "cli_runner.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

class CliLookup : public ::testing::Test {
  protected:
    void WriteData() {
        folder.Write("cty.dat",
                     "United States: 05: 08: NA: 37.53: 91.67: 5.0: K:\r\n    K,W,=W1AW/KG4;\r\n"
                     "Guantanamo Bay: 08: 11: NA: 20.00: 75.00: 5.0: KG4:\r\n    KG4;\r\n"
                     "Unlisted: 08: 11: NA: 20.00: 75.00: 5.0: ZZ:\r\n    ZZ;\r\n");
        folder.Write("dxcc_adif.tnv",
                     "291   K     United States\r\n105   KG4   Guantanamo Bay\r\n");
    }
    test::TempFolder folder;
};

TEST_F(CliLookup, OneLinePerCallUpperCasedFirst) {
    WriteData();
    const CliRun run = RunCommand(folder.path(), {"lookup", "w1aw/kg4", "kg4ab", "ZZ1A", "Q"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out, "United States\nGuantanamo Bay\n?????\n?????\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliLookup, ReadsCallsFromInputWithoutArguments) {
    WriteData();
    const CliRun run = RunCommand(folder.path(), {"lookup"}, "kg4ab\r\n\r\n  w9xyz \nKG4ABC");
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out, "Guantanamo Bay\n?????\nUnited States\nUnited States\n");
}

// The answers still come, on standard output; the age goes to standard error.
TEST_F(CliLookup, AnOldCountryFileIsNamedOnStandardError) {
    WriteData();
    folder.Write("cty.dat",
                 folder.Read("cty.dat") +
                     "Version: 00: 00: NA: 0.00: 0.00: 0.0: VER:\r\n    =VER20230502;\r\n");
    const auto lookupOn = [this](std::chrono::sys_days day) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        RunCli({"lookup", "K1ABC"}, folder.path(), in, out, err, [day] { return day; });
        EXPECT_EQ(out.str(), "United States\n");
        return err.str();
    };
    using namespace std::chrono;
    EXPECT_EQ(lookupOn(2023y / June / 1), "");
    EXPECT_EQ(lookupOn(2026y / December / 18),
              "warning: cty.dat is 3 years old (version 2023-05-02): calls given out since may "
              "look up wrongly. Put a newer cty.dat (www.country-files.com) in the program "
              "folder, in place of the old file or of its link: your copy takes precedence\n");
}

TEST_F(CliLookup, MissingDataFileFails) {
    CliRun run = RunCommand(folder.path(), {"lookup", "W1AW"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, MissingCtyMessage() + "\n");

    folder.Write("cty.dat", "United States: 05: 08: NA: 37.53: 91.67: 5.0: K:\r\n    K;\r\n");
    run = RunCommand(folder.path(), {"lookup"}, "W1AW\n");
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, MissingDxccAdifMessage() + "\n");
}

}  // namespace
}  // namespace quillmark::cli
