/*
 * Checks the two commands that serve the mail merge: "sheet merge-source" prints the data lines,
 * and "sheet word" writes the finished document. The fixture gives each of its tests a new folder
 * with a template, QSO lists and a stored callsign, which the commands read from disk. The tests
 * outside the fixture start from an empty folder and show how the commands stop without rows or
 * with wrong arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/word_merge.h"
#include "rtf/rtf.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

namespace fs = std::filesystem;

/// A program folder with the shipped template, two single and one multiple QSO, and a stored
/// callsign.
class CliSheetMerge : public ::testing::Test {
  protected:
    CliSheetMerge() {
        fs::copy_file(test::BuiltProgramFolder() / kTemplateFile, folder / kTemplateFile);
        // The 20M line stands first in the file although 40M comes first on the sheet, so a test
        // can see that the rows are sorted.
        folder.Write("qsl_1.tnv",
                     " 20M CW    08-03-05 K1ABC           United States\r\n"
                     " 40M CW    09-12-31 G3XYZ           England\r\n");
        folder.Write("qsl_2.tnv", " 15M RTTY  10-01-02 JA1AA           Japan\r\n");
        folder.Write("quillmark.ini", "[General]\r\nCall=w1aw\r\n");
    }

    test::TempFolder folder;
};

TEST_F(CliSheetMerge, MergeSourcePrintsTheDataSourceLinesWithTheirLineEnds) {
    const CliRun run = RunCommand(folder.path(), {"sheet", "merge-source", "--call", "dl1xyz"});

    ASSERT_EQ(run.status, kSuccess) << run.err;
    // The sorted single group gives rows 1 and 2, and the multiple group follows as row 3. The
    // callsign from --call wins over the stored one.
    std::string expected = std::string(kMergeSourceHeader) + "\r\n" +
                           "1,40M,CW,G3XYZ,09,12,31,England,DL1XYZ,1,1\r\n"
                           "2,20M,CW,K1ABC,08,03,05,United States,DL1XYZ,1,1\r\n"
                           "3,15M,RTTY,JA1AA,10,01,02,Japan,DL1XYZ,1,1\r\n";
    // Filler lines bring the data up to 25 lines: 3 rows and 22 fillers. Another QSO in the
    // fixture would need one filler less here.
    for (int filler = 0; filler < 22; ++filler) {
        expected += "-,-,-,-,-,-,-,-,,\r\n";
    }
    EXPECT_EQ(run.out, expected);
}

TEST_F(CliSheetMerge, WithoutCallTheStoredCallsignServesInCapitals) {
    const CliRun run = RunCommand(folder.path(), {"sheet", "merge-source"});
    EXPECT_NE(run.out.find(",England,W1AW,1,1\r\n"), std::string::npos) << run.out;
}

TEST_F(CliSheetMerge, WordWritesTheMergedDocumentWhereAsked) {
    const fs::path out = folder / "sheets.rtf";

    const CliRun run = RunCommand(folder.path(), {"sheet", "word", "--out", out.string()});

    ASSERT_EQ(run.status, kSuccess) << run.err;
    const std::string merged = folder.Read("sheets.rtf");
    // RTF can put control words between pieces of text, so the search runs on the plain text of
    // all tokens and not on the raw file.
    const std::vector<RtfToken> tokens = TokenizeRtf(merged, "sheets.rtf");
    const std::string text = RtfPlainText(tokens, 0, tokens.size());
    EXPECT_NE(text.find("W1AW"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(text.find("JA1AA"), std::string::npos);
    // The table with the merge data stays in the program folder after the run.
    EXPECT_TRUE(fs::exists(folder / kMergeTableFile));
}

TEST_F(CliSheetMerge, ABrokenTemplateFailsWithItsName) {
    // The rows and the callsign are still in place, so the template alone causes the failure.
    folder.Write(kTemplateFile, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

    const CliRun run = RunCommand(folder.path(), {"sheet", "word", "--out", "x.rtf"});

    EXPECT_EQ(run.status, kFailure);
    EXPECT_NE(run.err.find(kTemplateFile), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Rich Text Format"), std::string::npos) << run.err;
}

TEST(CliSheetMergeEmpty, NoRowsFailWithTheWordMessage) {
    test::TempFolder folder;
    for (auto arguments : std::vector<std::vector<std::string>>{
             {"sheet", "merge-source"}, {"sheet", "word", "--out", "x.rtf"}}) {
        // The folder has no template either, yet "sheet word" complains about the rows: their
        // absence is reported first.
        const CliRun run = RunCommand(folder.path(), arguments);
        EXPECT_EQ(run.status, kFailure);
        EXPECT_EQ(run.err, "No data to send to the MS Word !\n");
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(CliSheetMergeUsage, BadArgumentsGiveStatusTwo) {
    test::TempFolder folder;
    for (auto arguments :
         std::vector<std::vector<std::string>>{{"sheet", "merge-source", "--out", "x"},
                                               {"sheet", "merge-source", "--call"},
                                               {"sheet", "word"},
                                               {"sheet", "word", "--out", "a", "--out", "b"},
                                               {"sheet", "word", "--call", "X"}}) {
        // Without rows a well-formed command would give kFailure, so kUsageError shows that the
        // arguments are judged first.
        EXPECT_EQ(RunCommand(folder.path(), arguments).status, kUsageError);
    }
}

}  // namespace
}  // namespace quillmark::cli
