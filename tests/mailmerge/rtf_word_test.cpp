#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "rtf/rtf.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_merge.h"
#include "support/rtf_text.h"
#include "support/sheet_fixtures.h"
#include "support/temp_folder.h"

extern char** environ;

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

/// A program folder with the shipped template.
class RtfWordTest : public ::testing::Test {
  protected:
    RtfWordTest() {
        fs::copy_file(test::BuiltProgramFolder() / kTemplateFile, folder / kTemplateFile);
    }

    /// Runs the whole merge of n numbered rows; gives the merged document.
    std::string Merge(size_t rows) {
        RtfWord word(
            folder / "merged.rtf", [this](const fs::path& path) { opened.push_back(path); },
            maxTableBytes);
        RunWordMerge(word, folder.path(), BuildMergeSource(test::MakeRows(rows), "DL1XYZ"));
        return folder.Read("merged.rtf");
    }

    TempFolder folder;
    std::vector<fs::path> opened;
    size_t maxTableBytes = kMaxRtfTableBytes;
};

TEST_F(RtfWordTest, ShippedTemplatePutsTwentyFiveRecordsOnAPage) {
    const std::string merged = Merge(30);
    const std::string text = PlainTextOf(merged);

    EXPECT_EQ(Count(merged, "\\sect\n"), 1u);
    const size_t secondPage = text.find("Page 2 of 2");
    ASSERT_NE(text.find("DL1XYZ"), std::string::npos);
    ASSERT_NE(text.find("Page 1 of 2"), std::string::npos);
    ASSERT_NE(secondPage, std::string::npos);
    // Rows 1-25 before the second header, rows 26-30 and 20 fillers after it.
    EXPECT_LT(text.find("\nK25\n"), secondPage);
    EXPECT_GT(text.find("\n26\nK26\n05\n03\n08\n20M\nCW\nEngland\n"), secondPage);
    EXPECT_GT(text.find("\nK30\n"), secondPage);
    EXPECT_EQ(Count(text.substr(secondPage), "\n-\n-\n-\n-\n-\n-\n-\n-"), 20u);
    EXPECT_EQ(opened, std::vector<fs::path>{folder / "merged.rtf"});
}

TEST_F(RtfWordTest, TableDocumentHoldsTheDataSourceLines) {
    Merge(1);

    const MergeData data = ReadMergeDataFromRtf(folder.Read(kMergeTableFile), "temporary.doc");

    ASSERT_EQ(data.records.size(), 25u);
    EXPECT_EQ(data.fieldNames.size(), 11u);
    EXPECT_EQ(data.records[0], (std::vector<std::string>{"1", "20M", "CW", "K1", "08", "03", "05",
                                                         "England", "DL1XYZ", "1", "1"}));
    EXPECT_EQ(data.records[24][0], "-");
}

TEST_F(RtfWordTest, TemplateInAnotherFormatIsNamedWithTheFormatItNeeds) {
    folder.Write(kTemplateFile, std::string("PK\x03\x04", 4) + "word/document.xml");

    try {
        Merge(3);
        FAIL() << "merged";
    } catch (const RtfError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((folder / kTemplateFile).string()), std::string::npos);
        EXPECT_NE(message.find("Rich Text Format (RTF)"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder / "merged.rtf"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RtfWordTest, MissingTemplateOrUnwritableFolderStopsTheMerge) {
    fs::remove(folder / kTemplateFile);
    EXPECT_THROW(Merge(3), FileError);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RtfWordTest, TooManyRowsForTheTableLimitAreRefusedBeforeAnythingIsWritten) {
    // A limit between the table documents of two pages and of three.
    Merge(50);
    const size_t twoPages = fs::file_size(folder / kMergeTableFile);
    Merge(75);
    maxTableBytes = (twoPages + fs::file_size(folder / kMergeTableFile)) / 2;
    folder.Write(kMergeTableFile, "OLD");
    fs::remove(folder / "merged.rtf");
    opened.clear();

    try {
        Merge(60);
        FAIL() << "merged";
    } catch (const WordError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "60 rows are too many for one merged document; the limit is 50.");
    }
    EXPECT_EQ(folder.Read(kMergeTableFile), "OLD");
    EXPECT_FALSE(fs::exists(folder / "merged.rtf"));
    EXPECT_TRUE(opened.empty());

    // The rows the limit takes are read back whole.
    Merge(50);
    EXPECT_LE(fs::file_size(folder / kMergeTableFile), maxTableBytes);
    EXPECT_EQ(ReadMergeDataFromRtf(folder.Read(kMergeTableFile), "t").records.size(), 50u);
}

// The limit a refusal states is the one the merge applies: with the byte limit set to the
// table document of exactly `limitRows` rows, those rows merge, one more is refused, and a
// refusal of many more (row numbers and page counts with more digits) states the same limit.
struct MergeLimitCase {
    const char* name;
    std::string call;
    size_t limitRows;
    size_t manyRows;
};

class MergeLimitTest : public ::testing::TestWithParam<MergeLimitCase> {
  protected:
    MergeLimitTest() {
        fs::copy_file(test::BuiltProgramFolder() / kTemplateFile, folder / kTemplateFile);
    }

    /// Merges n numbered rows under the byte limit; "" when merged, else the refusal.
    std::string Merge(size_t rows, size_t maxTableBytes = kMaxRtfTableBytes) {
        RtfWord word(folder / "merged.rtf", {}, maxTableBytes);
        try {
            RunWordMerge(word, folder.path(),
                         BuildMergeSource(test::MakeRows(rows), GetParam().call));
        } catch (const WordError& error) {
            return error.what();
        }
        return "";
    }

    TempFolder folder;
};

TEST_P(MergeLimitTest, RefusalStatesTheLimitTheMergeApplies) {
    const MergeLimitCase& c = GetParam();
    ASSERT_EQ(Merge(c.limitRows), "");
    const size_t maxTableBytes = fs::file_size(folder / kMergeTableFile);
    auto refusal = [&c](size_t rows) {
        return std::to_string(rows) + " rows are too many for one merged document; the limit is " +
               std::to_string(c.limitRows) + ".";
    };

    EXPECT_EQ(Merge(c.limitRows - 1, maxTableBytes), "");
    EXPECT_EQ(Merge(c.limitRows, maxTableBytes), "");
    EXPECT_EQ(fs::file_size(folder / kMergeTableFile), maxTableBytes);
    for (size_t rows : {c.limitRows + 1, c.limitRows + kRowsPerPage, c.manyRows}) {
        EXPECT_EQ(Merge(rows, maxTableBytes), refusal(rows));
    }
}

// Whatever the byte limit between the documents of limitRows rows and of a page more, a
// refusal of many rows and a refusal of one row past the limit it states agree.
TEST_P(MergeLimitTest, RefusalsOfFewAndManyRowsStateOneLimit) {
    const MergeLimitCase& c = GetParam();
    ASSERT_EQ(Merge(c.limitRows), "");
    const size_t low = fs::file_size(folder / kMergeTableFile);
    ASSERT_EQ(Merge(c.limitRows + kRowsPerPage), "");
    const size_t high = fs::file_size(folder / kMergeTableFile);
    const std::string prefix =
        std::to_string(c.manyRows) + " rows are too many for one merged document; the limit is ";

    for (size_t maxTableBytes = low; maxTableBytes < high; maxTableBytes += (high - low) / 16) {
        SCOPED_TRACE(maxTableBytes);
        const std::string refusal = Merge(c.manyRows, maxTableBytes);
        ASSERT_EQ(refusal.substr(0, prefix.size()), prefix);
        const size_t limit = std::stoul(refusal.substr(prefix.size()));
        EXPECT_EQ(Merge(limit + 1, maxTableBytes),
                  std::to_string(limit + 1) +
                      " rows are too many for one merged document; the limit is " +
                      std::to_string(limit) + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MergeLimitTest,
    ::testing::Values(MergeLimitCase{"NoCall", "", 975, 1010},
                      MergeLimitCase{"LongCall", std::string(600, 'W') + "1AW", 975, 1010},
                      // Backslash and braces take two bytes in RTF, a byte above 127 four.
                      MergeLimitCase{"CallRtfEscapes", "\\{DL1}\xC4\xFF\t" + std::string(300, '}'),
                                     975, 1010},
                      // Nine pages against eleven: the page count gains a digit.
                      MergeLimitCase{"PageCountGainsADigit", "DL1XYZ", 225, 260}),
    [](const ::testing::TestParamInfo<MergeLimitCase>& info) { return info.param.name; });

TEST_F(RtfWordTest, AFailedMergeTakesAwayTheTableDocumentItSaved) {
    const std::pair<const char*, std::string> templates[] = {
        {"not RTF", "<html>"},
        {"unknown merge field", "{\\rtf1 {\\field{\\*\\fldinst MERGEFIELD NOPE}{\\fldrslt x}}}"},
    };
    for (const auto& [name, text] : templates) {
        SCOPED_TRACE(name);
        folder.Write(kTemplateFile, text);
        folder.Write(kMergeTableFile, "OLD");
        folder.Write("merged.rtf", "OLD");

        EXPECT_THROW(Merge(3), RtfError);

        EXPECT_FALSE(fs::exists(folder / kMergeTableFile));
        EXPECT_EQ(folder.Read("merged.rtf"), "OLD");
    }
}

// The count is exact: the table document of the lines it takes is at most the limit, with
// one more line it is past it, for lines of every kind (escaped bytes, dropped control
// characters, short rows, a later line with more fields than the ones before it).
TEST(RtfWordTableLimit, CountsTheLinesThatFitExactly) {
    const std::vector<std::string> lines = {
        kMergeSourceHeader,
        "123456,20M,CW,DL1ABC,08,03,05,Fed. Rep. of Germany,W1AW,4939,5000",
        "1,20M,CW,K\\{}1\t,08,03,05,Cura\xE7"
        "ao\xFF\xFF,W1AW,1,1",
        "2,20M,\x01\x7F,K2,,,",
        kMergeFillerRecord,
        "",
        "3,20M,CW,K1,08,03,05,England," + std::string(3000, 'W') + ",1,1,extra,fields",
        "4,20M,CW,K4,08,03,05,England,W1AW,1,1",
    };
    auto tableBytes = [&lines](size_t count) {
        BuiltDocument document;
        TextSpan span;
        for (size_t index = 0; index < count; ++index) {
            document.InsertAfter(span, lines[index]);
            document.InsertParagraphAfter(span);
        }
        document.ConvertToTable(span, ",");
        return document.ToRtf(true).size();
    };
    for (size_t count = 1; count <= lines.size(); ++count) {
        SCOPED_TRACE(count);
        const size_t bytes = tableBytes(count);
        EXPECT_GE(RtfWord("merged.rtf", {}, bytes).TableLinesThatFit(lines, ","), count);
        EXPECT_EQ(RtfWord("merged.rtf", {}, bytes - 1).TableLinesThatFit(lines, ","), count - 1);
    }
}

// At the reader's real limit a merge source of 600,000 typical rows fits.
TEST(RtfWordTableLimit, TheReadersLimitTakesSixHundredThousandTypicalRows) {
    std::vector<std::string> lines(600000,
                                   "123456,20M,CW,DL1ABC,08,03,05,Fed. Rep. of Germany,"
                                   "W1AW,4939,24000");
    lines.front() = kMergeSourceHeader;
    EXPECT_EQ(RtfWord("merged.rtf").TableLinesThatFit(lines, ","), lines.size());
}

TEST(RtfWord, NeverSavesADocumentItCouldNotReadBack) {
    TempFolder folder;
    RtfWord word(folder / "merged.rtf", {}, 4000);
    word.Connect();
    const WordDocument document = word.AddDocument();
    const WordRange range = word.SelectionRange();
    word.InsertAfter(range, std::string(4000, 'x'));

    EXPECT_THROW(word.SaveAs(document, folder / "big.doc", kFormatDocument, false), WordError);
    EXPECT_FALSE(fs::exists(folder / "big.doc"));
}

TEST(RtfWord, RefusesOperationsWithoutAConnectionOrDocument) {
    RtfWord word("merged.rtf");
    EXPECT_THROW(word.AddDocument(), WordError);
    word.Connect();
    EXPECT_THROW(word.ActiveDocument(), WordError);
    const WordDocument document = word.AddDocument();
    EXPECT_THROW(word.ExecuteMailMerge(document, false), WordError);
    word.Close(document);
    EXPECT_THROW(word.Close(document), WordError);
}

/// Runs a program from an argument list; its exit status, or -1 when it could not start or
/// did not end within the time allowed (it is then killed).
int RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        end = end == std::string::npos ? folders.size() : end;
        if (access((fs::path(folders.substr(start, end - start)) / program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// An independent reader: LibreOffice lays the merged document out and the PDF shows both pages.
TEST_F(RtfWordTest, LibreOfficeShowsBothPagesOfTheMergedDocument) {
    if (!OnPath("soffice") || !OnPath("pdftotext")) {
        GTEST_SKIP() << "soffice or pdftotext is not installed";
    }
    Merge(30);
    const std::string profile = "-env:UserInstallation=file://" + (folder / "profile").string();
    ASSERT_EQ(RunProgram({"soffice", profile, "--headless", "--convert-to", "pdf", "--outdir",
                          folder.path().string(), (folder / "merged.rtf").string()}),
              0);
    ASSERT_EQ(RunProgram({"pdftotext", "-layout", (folder / "merged.pdf").string(),
                          (folder / "merged.txt").string()}),
              0);
    const std::string text = folder.Read("merged.txt");

    // pdftotext ends every page with a form feed.
    ASSERT_EQ(Count(text, "\f"), 2u) << text;
    const std::string first = text.substr(0, text.find('\f'));
    const std::string second = text.substr(text.find('\f') + 1);
    EXPECT_NE(first.find("Page 1 of 2"), std::string::npos) << first;
    EXPECT_NE(first.find("K1 "), std::string::npos);
    EXPECT_NE(first.find("K25 "), std::string::npos);
    EXPECT_EQ(first.find("K26 "), std::string::npos);
    EXPECT_NE(second.find("Page 2 of 2"), std::string::npos) << second;
    EXPECT_NE(second.find("DL1XYZ"), std::string::npos);
    EXPECT_NE(second.find("K26 "), std::string::npos);
    EXPECT_NE(second.find("K30 "), std::string::npos);
}

}  // namespace
}  // namespace quillmark
