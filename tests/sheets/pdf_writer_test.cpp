/*
 * Checks the PDF writer at the level of bytes, and with a real reader where one is installed.
 * RenderSheetPdf lays out sheet rows, RenderPdf turns plain drawing steps into a document, and
 * WriteSheetPdf puts the result into a file. Tests that render a document first pass it to
 * ExpectReadableStructure, which follows the file's own offsets, and then search for the exact
 * text operators they expect.
 */
#include "sheets/pdf_writer.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/temp_folder.h"

// POSIX leaves it to the program to declare this variable; it is handed to the spawned tools as
// their environment.
extern char** environ;

namespace quillmark {
namespace {

using test::MakeReadOnly;
using test::TempFolder;

SheetRowList Rows(int count) {
    SheetRowList rows;
    for (int i = 1; i <= count; ++i) {
        // The "ZZ" after the number keeps one call from being the beginning of another: "K1" would
        // also be found in "K10", but "K1ZZ" is not.
        rows.push_back(
            SheetRow{"20M", "CW", "K" + std::to_string(i) + "ZZ", "26", "03", "07", "Germany"});
    }
    return rows;
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    // Moves on by one character after a hit, so overlapping hits would be counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Checks what a reader needs to find every object: the cross-reference table at startxref,
// each entry pointing at its own "N 0 obj", and each stream as long as its /Length says.
void ExpectReadableStructure(const std::string& pdf) {
    // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    const size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the ten characters of "startxref\n"; the number behind it is an offset from the start
    // of the file.
    const size_t xref = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::smatch header;
    const std::string table = pdf.substr(xref);
    ASSERT_TRUE(std::regex_search(table, header, std::regex("^xref\n0 ([0-9]+)\n")));
    const int size = std::stoi(header[1]);
    // Entries are exactly 20 bytes long and the first belongs to object 0, which is always free.
    // With a header of 9 bytes, as in "xref\n0 8\n", the entry of object 1 starts at 29.
    size_t entry = static_cast<size_t>(header.length(0)) + 20;  // past the free entry
    for (int number = 1; number < size; ++number, entry += 20) {
        // The first ten characters of an entry are the offset, padded with zeros. It must hit the
        // object's number exactly, so one byte too many or too few anywhere before it shows up
        // here.
        const size_t offset = std::stoul(table.substr(entry, 10));
        const std::string object = std::to_string(number) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, object.size(), object), 0) << number;
    }
    const std::regex stream("/Length ([0-9]+) >>\nstream\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream);
         it != std::sregex_iterator(); ++it) {
        // The data begins right after the matched text, and /Length bytes further "endstream" must
        // follow at once.
        const size_t end =
            static_cast<size_t>(it->position(0) + it->length(0)) + std::stoul((*it)[1]);
        EXPECT_EQ(pdf.compare(end, 9, "endstream"), 0);
    }
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
}

TEST(PdfWriterTest, OnePdfPagePerSheetPageWithTheSheetsTexts) {
    const SheetRowList rows = Rows(30);
    const std::string pdf = RenderSheetPdf(rows, "W1AW");
    ExpectReadableStructure(pdf);
    // The space after "/Page" keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(CountOf(pdf, "/Type /Page "), PageCount(rows.size()));
    EXPECT_EQ(CountOf(pdf, "/Count 2 "), 1u);
    EXPECT_EQ(CountOf(pdf, "(DXCC Record Sheet) Tj"), 2u);
    EXPECT_EQ(CountOf(pdf, "(Page 1 of 2) Tj"), 1u);
    EXPECT_EQ(CountOf(pdf, "(Page 2 of 2) Tj"), 1u);
    EXPECT_EQ(CountOf(pdf, "(W1AW) Tj"), 2u);
    for (const SheetRow& row : rows) {
        // The call opens its text and is followed by a space, so each row must be drawn exactly
        // once.
        EXPECT_EQ(CountOf(pdf, "(" + row.call + " "), 1u) << row.call;
    }
    // Of the 30 rows, 25 fill page 1 and 5 go to page 2, which leaves 20 places with a dash in
    // each of 8 columns.
    EXPECT_EQ(CountOf(pdf, "(-) Tj"), 20u * 8u);  // places 6 to 25 of page 2
}

TEST(PdfWriterTest, EmptySheetIsOnePage) {
    const std::string pdf = RenderSheetPdf({}, "");
    ExpectReadableStructure(pdf);
    EXPECT_EQ(CountOf(pdf, "/Type /Page "), 1u);
    EXPECT_EQ(CountOf(pdf, "(Page 1 of 1) Tj"), 1u);
    // Without rows the places stay blank; no dashes are drawn.
    EXPECT_EQ(CountOf(pdf, "(-) Tj"), 0u);
}

TEST(PdfWriterTest, StepsBecomePointsOnAnA4Page) {
    const PdfPage page;
    EXPECT_EQ(page.WidthDots(), 2480);
    EXPECT_EQ(page.HeightDots(), 3507);
    // The width less a margin of 41 dots on each side: 2480 - 82 = 2398.
    EXPECT_EQ(page.PrintableWidth(), 2398);  // design units are dots

    // 41 dots of margin are 9.84 points; the top of the A4 page lies at 841.89 points.
    const std::string pdf =
        RenderPdf({{DrawStep::Line(0, 0, 2398, 100), DrawStep::SetFont(2),
                    DrawStep::Text(100, 0, "A"), DrawStep::SetFont(6), DrawStep::Text(0, 0, "B")}});
    ExpectReadableStructure(pdf);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595.276 841.89]"), std::string::npos);
    // A dot is 0.24 points. The line ends at 9.84 + 2398 * 0.24 = 585.36 across, and 100 dots down
    // is 24 points lower, 832.05 - 24 = 808.05, because y grows upwards in PDF.
    EXPECT_NE(pdf.find("\n9.84 832.05 m 585.36 808.05 l S\n"), std::string::npos);
    // A text hangs from its top: the baseline lies the font's ascent below it.
    EXPECT_NE(pdf.find("BT /F2 14 Tf 33.84 820.394 Td (A) Tj ET"), std::string::npos);
    // The drop from the top is 8.325 points at size 10 and 11.656 at size 14, about 0.83 of the
    // size in both fonts.
    EXPECT_NE(pdf.find("BT /F1 10 Tf 9.84 823.725 Td (B) Tj ET"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Courier-Bold"), std::string::npos);
}

TEST(PdfWriterTest, TextBytesCannotBreakTheString) {
    // Has a closing bracket followed by operators, which would end the string early if it were not
    // escaped. Other special bytes become three octal digits, so E9 is written as \351. The same
    // text is used as the title, which is a string of its own.
    const std::string hostile = std::string("A(B)C\\D\r\nE") + "\xE9" + ") Tj ET";
    const std::string pdf = RenderPdf({{DrawStep::Text(0, 0, hostile)}}, PdfPage{}, hostile);
    ExpectReadableStructure(pdf);
    EXPECT_NE(pdf.find("(A\\(B\\)C\\\\D\\015\\012E\\351\\) Tj ET) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("/Title (A\\(B\\)C"), std::string::npos);
}

TEST(PdfWriterTest, RefusesAPageWithoutRoom) {
    PdfPage page;
    // Two margins of 1300 dots are wider than the 2480 dots of the page, though the height would
    // still leave 907.
    page.marginDots = 1300;
    EXPECT_THROW(RenderPdf({{}}, page), std::invalid_argument);
}

TEST(PdfWriterTest, WritesTheFileWholeOrNotAtAll) {
    TempFolder folder;
    const auto target = folder / "sheet.pdf";
    WriteSheetPdf(target, Rows(3), "W1AW");
    // The bytes must match a second rendering, so nothing that changes from run to run, such as
    // the time, may get into the file.
    EXPECT_EQ(folder.Read("sheet.pdf"), RenderSheetPdf(Rows(3), "W1AW"));

    folder.Write("old.pdf", "old");
    // The old file is written first, since the folder takes no new files after this. A failed
    // write must leave its contents as they were.
    MakeReadOnly(folder.path());
    EXPECT_THROW(WriteSheetPdf(folder / "old.pdf", Rows(3), "W1AW"), FileError);
    EXPECT_EQ(folder.Read("old.pdf"), "old");
}

// Runs a program with an argument list and gives its standard output, or nothing when it
// cannot be started or fails.
std::optional<std::string> Output(const std::vector<std::string>& arguments,
                                  const TempFolder& folder) {
    const auto outputFile = folder / "tool-output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncated at each run, so a shorter output does not keep the tail of an earlier one.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from the argument list, which outlives the call. The cast is needed
        // only because the interface asks for char*.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: without a started child there is nothing to wait for, and status means
    // something only once waitpid has returned this child. A child ended by a signal counts as
    // failed.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return folder.Read("tool-output.txt");
}

// A real PDF reader, where one is installed, takes the file and finds the sheet's texts.
TEST(PdfWriterTest, APdfReaderFindsThePagesAndTexts) {
    if (!std::filesystem::exists("/usr/bin/pdftotext") ||
        !std::filesystem::exists("/usr/bin/pdfinfo")) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    TempFolder folder;
    // One row more than a page holds, so the reader must find two pages.
    const SheetRowList rows = Rows(26);
    WriteSheetPdf(folder / "sheet.pdf", rows, "W1AW");
    const auto info = Output({"pdfinfo", (folder / "sheet.pdf").string()}, folder);
    ASSERT_TRUE(info);
    EXPECT_TRUE(std::regex_search(*info, std::regex("Pages: +2\n"))) << *info;
    // Allows one character after 595.27, since readers may round the width of 595.276 differently.
    EXPECT_TRUE(std::regex_search(*info, std::regex("Page size: +595.27.? x 841.89 pts")));
    // The "-" makes the tool write to standard output, where Output collects it.
    const auto text = Output({"pdftotext", (folder / "sheet.pdf").string(), "-"}, folder);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("DXCC Record Sheet"), std::string::npos);
    EXPECT_NE(text->find("Page 1 of 2"), std::string::npos);
    EXPECT_NE(text->find("Page 2 of 2"), std::string::npos);
    for (const SheetRow& row : rows) {
        EXPECT_NE(text->find(row.call), std::string::npos) << row.call;
    }
}

}  // namespace
}  // namespace quillmark
