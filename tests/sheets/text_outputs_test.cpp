/*
 * Checks the files that the text sheet is written to: their names, their exact bytes and what
 * happens when a write fails. WriteSheetPageFiles writes one page, hands its path to a callback
 * and only then goes on to the next page. The last page takes the plain name temp.tnv and earlier
 * pages carry their number. Each test with files works in a TempFolder of its own.
 */
#include "sheets/text_outputs.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "sheet_fixtures.h"
#include "sheets/text_sheet.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::MakeReadOnly;
using test::MakeRows;
using test::TempFolder;

TEST(SheetCallsignOf, RaisesOnlyTheLettersAToZ) {
    EXPECT_EQ(SheetCallsignOf("dl1abc/p"), "DL1ABC/P");
    EXPECT_EQ(SheetCallsignOf(""), "");
    EXPECT_EQ(SheetCallsignOf("f5\xe9z "), "F5\xe9Z ");
}

TEST(SheetPageFilePath, NumberedForEveryPageButTheLast) {
    const std::filesystem::path folder = "/q";
    EXPECT_EQ(SheetTextFilePath(folder), folder / "temp.tnv");
    // The number is appended only while the page is below the page count: page 2 of 3 is
    // temp.tnv2, but page 3 of 3 is temp.tnv. A sheet of one page therefore has no numbered file.
    EXPECT_EQ(SheetPageFilePath(folder, 1, 3), folder / "temp.tnv1");
    EXPECT_EQ(SheetPageFilePath(folder, 2, 3), folder / "temp.tnv2");
    EXPECT_EQ(SheetPageFilePath(folder, 3, 3), folder / "temp.tnv");
    EXPECT_EQ(SheetPageFilePath(folder, 1, 1), folder / "temp.tnv");
    EXPECT_EQ(SheetPageFilePath(folder, 10, 11), folder / "temp.tnv10");
}

TEST(WriteSheetTextFile, ReplacesTheFileWithCrLfLines) {
    TempFolder folder;
    // The old content differs from the new sheet, so the byte comparison below would show any of
    // it left over.
    folder.Write("temp.tnv", "an older and much longer sheet text\r\n\r\n\r\n");
    const auto lines = RenderSheetText(MakeRows(1), "W1AW");
    WriteSheetTextFile(folder / "temp.tnv", lines);
    const std::string bytes = folder.Read("temp.tnv");
    EXPECT_EQ(bytes, JoinSheetLines(lines));
    // A table line has 74 characters and CR LF adds 2, so the last 76 bytes are the closing border
    // with its line end.
    EXPECT_EQ(bytes.substr(bytes.size() - 76), std::string(kBorderRule) + "\r\n");
}

TEST(WriteSheetTextFile, AFolderWithoutWriteAccessCannotCreateTheFile) {
    TempFolder folder;
    folder.Write("temp.tnv", "old\r\n");
    MakeReadOnly(folder.path());
    const auto path = folder / "temp.tnv";
    // Only FileError is caught, because its message has to name the path; an exception of another
    // type would escape and fail the test. The old file must keep its bytes although the write was
    // refused.
    try {
        WriteSheetTextFile(path, {"new"});
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path.string());
    }
    EXPECT_EQ(folder.Read("temp.tnv"), "old\r\n");
}

TEST(WriteSheetPageFiles, WritesEachPageBeforeTheNextAndTheLastAsTempTnv) {
    struct Case {
        size_t rows;
        std::vector<std::string> files;
    };
    // 30 rows make 2 pages and 250 make 10, so the names run up to temp.tnv9 before the plain one.
    for (const Case& c : {Case{25, {"temp.tnv"}}, Case{30, {"temp.tnv1", "temp.tnv"}},
                          Case{250,
                               {"temp.tnv1", "temp.tnv2", "temp.tnv3", "temp.tnv4", "temp.tnv5",
                                "temp.tnv6", "temp.tnv7", "temp.tnv8", "temp.tnv9", "temp.tnv"}}}) {
        TempFolder folder;
        const auto rows = MakeRows(c.rows);
        const auto pages = RenderSheetPages(rows, "W1AW");
        std::vector<std::string> delivered;
        WriteSheetPageFiles(folder.path(), rows, "W1AW", [&](const std::filesystem::path& path) {
            // Each file is complete when it is handed on.
            EXPECT_EQ(folder.Read(path.filename().string()),
                      JoinSheetLines(pages[delivered.size()]));
            delivered.push_back(path.filename().string());
        });
        EXPECT_EQ(delivered, c.files) << c.rows << " rows";
        // The last page must not exist under a number as well: for 250 rows there is no
        // temp.tnv10.
        EXPECT_FALSE(std::filesystem::exists(folder / ("temp.tnv" + std::to_string(pages.size()))));
    }
}

TEST(WriteSheetPageFiles, StopsAtThePageThatCannotBeWritten) {
    TempFolder folder;
    folder.Write("temp.tnv", "kept\r\n");
    // With 30 rows temp.tnv is the target of page 2. Page 1 is therefore written and delivered
    // first, and the error then comes before the callback can run a second time.
    MakeReadOnly(folder / "temp.tnv");
    std::vector<std::string> delivered;
    EXPECT_THROW(WriteSheetPageFiles(folder.path(), MakeRows(30), "W1AW",
                                     [&](const std::filesystem::path& path) {
                                         delivered.push_back(path.filename().string());
                                     }),
                 FileError);
    EXPECT_EQ(delivered, std::vector<std::string>{"temp.tnv1"});
    EXPECT_EQ(folder.Read("temp.tnv"), "kept\r\n");
}

}  // namespace
}  // namespace quillmark
