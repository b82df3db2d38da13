/*
 * Checks "sheet text", which prints the sheet of both QSO lists to standard output. The expected
 * text comes from RenderSheetText and JoinSheetLines, fed with rows typed in by hand. The tests
 * therefore cover the reading of the files, the row order and the choice of callsign, but not the
 * layout itself.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_sheet.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

constexpr const char* kSingle =
    " 80M CW    08-01-01 K1ABC           United States\r\n"
    " 20M SSB   08-03-05 G3XYZ           England\r\n";
constexpr const char* kMultiple = " 40M CW    09-12-31 JA1XYZ          Japan\r\n";

// The two rows of kSingle come first, then the one of kMultiple, with the date split into year,
// month and day. Keep this in step with the two texts above. Index 2 is the multiple row, which
// one test uses alone.
SheetRowList ExpectedRows() {
    return {SheetRow{"80M", "CW", "K1ABC", "08", "01", "01", "United States"},
            SheetRow{"20M", "SSB", "G3XYZ", "08", "03", "05", "England"},
            SheetRow{"40M", "CW", "JA1XYZ", "09", "12", "31", "Japan"}};
}

TEST(CliSheetText, PrintsTheContinuousTextWithCrLfLineEnds) {
    test::TempFolder folder;
    folder.Write("qsl_1.tnv", kSingle);
    folder.Write("qsl_2.tnv", kMultiple);
    folder.Write("quillmark.ini", "[General]\r\nCall=dl1abc\r\n");
    CliRun run = RunCommand(folder.path(), {"sheet", "text", "--call", "w1aw/p"});
    EXPECT_EQ(run.status, kSuccess) << run.err;
    EXPECT_EQ(run.out, JoinSheetLines(RenderSheetText(ExpectedRows(), "W1AW/P")));
    // A callsign given with --call serves for this run and does not replace the stored one.
    EXPECT_EQ(folder.Read("quillmark.ini"), "[General]\r\nCall=dl1abc\r\n");
}

TEST(CliSheetText, WithoutACallTheStoredCallsignServesInCapitals) {
    test::TempFolder folder;
    folder.Write("qsl_1.tnv", kSingle);
    folder.Write("qsl_2.tnv", kMultiple);
    folder.Write("quillmark.ini", "[General]\r\nCall=dl1abc\r\n");
    CliRun run = RunCommand(folder.path(), {"sheet", "text"});
    EXPECT_EQ(run.out, JoinSheetLines(RenderSheetText(ExpectedRows(), "DL1ABC")));
    EXPECT_EQ(folder.Read("quillmark.ini"), "[General]\r\nCall=dl1abc\r\n");

    // No settings file: an empty callsign, and no settings file is made.
    test::TempFolder bare;
    // Only the multiple list exists here; a list file that is absent counts as empty.
    bare.Write("qsl_2.tnv", kMultiple);
    run = RunCommand(bare.path(), {"sheet", "text"});
    EXPECT_EQ(run.status, kSuccess);
    EXPECT_EQ(run.out, JoinSheetLines(RenderSheetText({ExpectedRows()[2]}, "")));
    EXPECT_FALSE(std::filesystem::exists(bare / "quillmark.ini"));
}

TEST(CliSheetText, NoRowsStopsWithTheNotepadMessage) {
    test::TempFolder folder;
    CliRun run = RunCommand(folder.path(), {"sheet", "text", "--call", "W1AW"});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No data to send to the Notepad !\n");
}

TEST(CliSheetText, BadArgumentsAreUsageErrors) {
    test::TempFolder folder;
    // With rows present the run cannot stop for lack of data, so the status comes from the
    // arguments.
    folder.Write("qsl_1.tnv", kSingle);
    for (auto arguments :
         std::vector<std::vector<std::string>>{{"sheet", "text", "--call"},
                                               {"sheet", "text", "W1AW"},
                                               {"sheet", "text", "--call", "A", "--call", "B"}}) {
        CliRun run = RunCommand(folder.path(), arguments);
        EXPECT_EQ(run.status, kUsageError);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace quillmark::cli
