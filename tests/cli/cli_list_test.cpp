#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

TEST(CliList, PrintsTheGroupAsStartUpLoadsIt) {
    test::TempFolder folder;
    folder.Write("qsl_1.tnv",
                 " 20M CW    08-01-01 G3XYZ  \r\n 80M CW    08-01-01 K1ABC  \r\n"
                 "  XM CW    08-01-01 BAD\r\n");
    folder.Write("qsl_2.tnv", "second\r\nfirst\r\n");
    CliRun single = RunCommand(folder.path(), {"list", "single"});
    EXPECT_EQ(single.status, kSuccess);
    EXPECT_EQ(single.out, " 80M CW    08-01-01 K1ABC  \n 20M CW    08-01-01 G3XYZ  \n");
    EXPECT_NE(single.err.find("not a valid integer"), std::string::npos);
    EXPECT_EQ(RunCommand(folder.path(), {"--dir", folder.path().string(), "list", "multiple"}).out,
              "second\nfirst\n");
}

TEST(CliList, UsageErrorsGiveStatusTwo) {
    test::TempFolder folder;
    for (auto arguments : std::vector<std::vector<std::string>>{
             {}, {"list"}, {"list", "both"}, {"frobnicate"}, {"--dir"}}) {
        EXPECT_EQ(RunCommand(folder.path(), arguments).status, kUsageError);
    }
    EXPECT_EQ(RunCommand(folder.path(), {"--version"}).out, "quillmark-cli 1.0.0\n");
}

TEST(CliList, AnUnreadableFolderFails) {
    CliRun run = RunCommand("/nonexistent/quillmark", {"list", "single"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_FALSE(run.err.empty());
}

}  // namespace
}  // namespace quillmark::cli
