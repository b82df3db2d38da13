/*
 * Checks "sheet pdf" by running it on small group files and searching the resulting PDF as text.
 * Helpers build calls and fixed-column lines for a range of numbers, and a counter tells how often
 * a piece of PDF code occurs. This works because the drawn text stands readable in the file, as in
 * "(W1AW) Tj". Further tests cover the stored callsign, wrong arguments and a target that cannot
 * be written.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"
#include "sheets/pdf_writer.h"
#include "sheets/sheet_rows.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

using test::MakeReadOnly;
using test::TempFolder;

// Two-digit numbers keep the calls in numeric order in the single group.
std::string Call(int i) {
    // Call(7) gives K07ZZ. Without the zero, K10ZZ would sort before K2ZZ.
    return "K" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "ZZ";
}

// Group file lines in their fixed columns: band, mode, year, month, day, call, entity.
std::string GroupFile(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        std::string call = Call(i);
        // The date ends at column 20 with its blank, the call fills 15 more and one blank follows,
        // so the entity starts at column 36, counted from 0.
        call.resize(15, ' ');
        text += " 20M CW    26 03 07 " + call + " Germany" + "\r\n";
    }
    return text;
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    // The search moves on by one character, so overlapping matches count too: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST(CliSheetPdfTest, DrawsBothGroupsAsTheSheetPages) {
    TempFolder folder;
    folder.Write("qsl_1.tnv", GroupFile(1, 20));
    folder.Write("qsl_2.tnv", GroupFile(21, 10));
    const auto target = (folder / "sheet.pdf").string();
    const CliRun run =
        RunCommand(folder.path(), {"sheet", "pdf", "--out", target, "--call", "w1aw"});
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const std::string pdf = folder.Read("sheet.pdf");
    // The blank after /Page keeps the /Type /Pages of the page tree out of the count.
    EXPECT_EQ(CountOf(pdf, "/Type /Page "), PageCount(30));
    EXPECT_EQ(CountOf(pdf, "(Page 1 of 2) Tj"), 1u);
    EXPECT_EQ(CountOf(pdf, "(W1AW) Tj"), 2u);  // in capitals, as the prompt gives it
    EXPECT_EQ(CountOf(pdf, "(K30ZZ "), 1u);    // the last of the multiple group
    // Exactly the pages the library draws of those rows on its default page.
    SheetRowList rows;
    // Numbers 1 to 20 are the single group, and 21 to 30 the multiple group that follows it on the
    // sheet.
    for (int i = 1; i <= 30; ++i) {
        rows.push_back({"20M", "CW", Call(i), "26", "03", "07", "Germany"});
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PDF files.
    EXPECT_TRUE(pdf == RenderSheetPdf(rows, "W1AW"));
}

TEST(CliSheetPdfTest, StoredCallsignWhenNoneIsGiven) {
    TempFolder folder;
    folder.Write("quillmark.ini", "[General]\r\nCall=dl1abc\r\n");
    const auto target = (folder / "sheet.pdf").string();
    // There are no group files here and the command still succeeds, whereas "sheet text" and
    // "sheet word" fail without rows.
    const CliRun run = RunCommand(folder.path(), {"sheet", "pdf", "--out", target});
    ASSERT_EQ(run.status, kSuccess) << run.err;
    const std::string pdf = folder.Read("sheet.pdf");
    EXPECT_EQ(CountOf(pdf, "(DL1ABC) Tj"), 1u);
    EXPECT_EQ(CountOf(pdf, "(Page 1 of 1) Tj"), 1u);  // empty groups still give one page
}

TEST(CliSheetPdfTest, UsageErrors) {
    TempFolder folder;
    const std::string target = (folder / "sheet.pdf").string();
    const std::vector<std::vector<std::string>> cases = {
        {"sheet", "pdf"},
        {"sheet", "pdf", "--out"},
        {"sheet", "pdf", "--out", ""},
        {"sheet", "pdf", "--call", "W1AW"},
        {"sheet", "pdf", "--out", target, "--out", target},
        {"sheet", "pdf", "--out", target, "--colour", "red"},
        {"sheet", "pdf", target},
    };
    for (const auto& arguments : cases) {
        const CliRun run = RunCommand(folder.path(), arguments);
        EXPECT_EQ(run.status, kUsageError) << arguments.size();
        EXPECT_NE(run.err.find("sheet pdf --out FILE"), std::string::npos);
    }
    // Some of the cases name a usable target beside the wrong part, and even those must not leave
    // a file there.
    EXPECT_FALSE(std::filesystem::exists(target));
    const CliRun help = RunCommand(folder.path(), {"sheet", "pdf", "--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_NE(help.out.find("A4 portrait, 300 dpi"), std::string::npos);
}

TEST(CliSheetPdfTest, AnUnwritableTargetFailsWithItsName) {
    TempFolder folder;
    folder.Write("qsl_1.tnv", GroupFile(1, 3));
    folder.Write("qsl_2.tnv", "");
    std::filesystem::create_directory(folder / "out");
    // The folder is made read-only because creating a new file needs write permission on the
    // folder that will hold it.
    MakeReadOnly(folder / "out");
    const auto target = (folder / "out" / "sheet.pdf").string();
    const CliRun run = RunCommand(folder.path(), {"sheet", "pdf", "--out", target});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace quillmark::cli
