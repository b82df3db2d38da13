/*
 * Drives RunWordMerge against a fake word processor and compares everything it does with an
 * expected script. The fake writes operations, status texts and event passes into one shared log,
 * so the comparison covers the order between them as well as the calls themselves. FullSequence
 * holds the script of a successful run. The failure tests cut that same script off at the refused
 * operation, so a change to the steps of the merge has to be made there once. A separate test
 * covers the line limit, which is checked before the word processor is touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "mailmerge/merge_source.h"
#include "mailmerge/word_merge.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

/// Records every operation, status text and event pass in one log, and fails the first
/// operation of a given name.
class RecordingWord : public WordApplication {
  public:
    // One log for calls and progress alike: separate logs would lose whether a status came before
    // or after the operation it announces.
    std::vector<std::string> log;
    // Compared with the bare operation name, without arguments. Left empty it matches no
    // operation, so nothing fails.
    std::string failAt;
    // The default is larger than any list of lines, so a test that does not set it never meets the
    // limit.
    size_t maxLines = std::numeric_limits<size_t>::max();

    // Both callbacks hold a pointer to this object, so it must outlive the progress value it hands
    // out.
    WordMergeProgress Progress() {
        return {[this](const std::string& text) { log.push_back("status:" + text); },
                [this] { log.push_back("events"); }};
    }

    void Connect() override { Record("Connect", ""); }
    // Goes around Record because it is noexcept: a WordError thrown here would end the process.
    // For the same reason the entry has no parentheses, and Disconnect cannot be chosen as the
    // failing operation.
    void Disconnect() noexcept override { log.push_back("Disconnect"); }
    void SetVisible(bool visible) override { Record("Visible", Flag(visible)); }
    WordDocument AddDocument() override {
        Record("Documents.Add", "");
        // The new document is 7, the opened one is 9 and the range is 3. The different numbers let
        // the log show which object each later call was given.
        return 7;
    }
    WordDocument ActiveDocument() override {
        Record("ActiveDocument", "");
        return 7;
    }
    WordRange SelectionRange() override {
        Record("Selection.Range", "");
        return 3;
    }
    void Collapse(WordRange range, int direction) override {
        Record("Collapse", Args({range, direction}));
    }
    void InsertAfter(WordRange range, std::string_view text) override {
        Record("InsertAfter", std::to_string(range) + ",\"" + std::string(text) + "\"");
    }
    void InsertParagraphAfter(WordRange range) override {
        Record("InsertParagraphAfter", Args({range}));
    }
    void ConvertToTable(WordRange range, std::string_view separator, int format) override {
        Record("ConvertToTable", std::to_string(range) + ",\"" + std::string(separator) + "\"," +
                                     std::to_string(format));
    }
    void SaveAs(WordDocument document, const std::filesystem::path& fileName, int fileFormat,
                bool addToRecentFiles) override {
        Record("SaveAs", std::to_string(document) + "," + fileName.string() + "," +
                             std::to_string(fileFormat) + "," + Flag(addToRecentFiles));
    }
    void Close(WordDocument document) override { Record("Close", Args({document})); }
    WordDocument OpenDocument(const std::filesystem::path& fileName) override {
        Record("Documents.Open", fileName.string());
        return 9;
    }
    void OpenDataSource(WordDocument document, const std::filesystem::path& name,
                        int format) override {
        Record("MailMerge.OpenDataSource",
               std::to_string(document) + "," + name.string() + "," + std::to_string(format));
    }
    void SetMailMergeDestination(WordDocument document, int destination) override {
        Record("MailMerge.Destination", Args({document, destination}));
    }
    void ExecuteMailMerge(WordDocument document, bool pause) override {
        Record("MailMerge.Execute", std::to_string(document) + "," + Flag(pause));
    }
    // Leaves no entry in the log, so a test can ask for an empty log even though the limit was
    // queried. The separator is ignored; the answer is the smaller of maxLines and the number of
    // lines.
    size_t TableLinesThatFit(const std::vector<std::string>& lines,
                             std::string_view) const override {
        return std::min(maxLines, lines.size());
    }

  private:
    static std::string Flag(bool value) { return value ? "true" : "false"; }
    // Joins with commas and no spaces, so {3, 0} becomes "3,0" and is logged as "Collapse(3,0)".
    static std::string Args(std::initializer_list<int> values) {
        std::string text;
        for (int value : values) {
            text += (text.empty() ? "" : ",") + std::to_string(value);
        }
        return text;
    }
    // Logs before it throws, so the refused call is itself the last operation in the log. Clearing
    // failAt makes the failure happen once: a later call of the same name, for instance during
    // cleaning up, goes through.
    void Record(const std::string& name, const std::string& arguments) {
        log.push_back(name + "(" + arguments + ")");
        if (name == failAt) {
            failAt.clear();
            throw WordError("the word processor refused " + name);
        }
    }
};

// A header, two records and two filler lines. The fillers matter to the expected log: an event
// pass comes before each record, but none comes before a filler.
const std::vector<std::string> kLines = {
    "ID,BAND,MODE,CALL,YEAR,MONTH,DAY,COUNTRY,OPERATOR,PAGE_NUMBER,TOTAL_PAGES",
    "1,20M,CW,K1,08,03,05,England,DL1XYZ,1,1",
    "2,20M,CW,K2,08,03,05,England,DL1XYZ,1,1",
    "-,-,-,-,-,-,-,-,,",
    "-,-,-,-,-,-,-,-,,",
};

std::vector<std::string> FullSequence(const std::filesystem::path& folder) {
    // The same path must appear in SaveAs and in OpenDataSource, since the merge reads back the
    // table it has just saved.
    const std::string table = (folder / "temporary.doc").string();
    // The run starts with a Disconnect, before Connect, and ends with another followed by an empty
    // status that clears the last text. Document 7 is saved and closed before document 9 opens it
    // as its data source.
    return {
        "Disconnect",
        "Connect()",
        "Visible(true)",
        "Documents.Add()",
        "ActiveDocument()",
        "Selection.Range()",
        "Collapse(3,0)",
        "status:Sending converted data to the MS Word...",
        "events",
        "InsertAfter(3,\"" + kLines[0] + "\")",
        "InsertParagraphAfter(3)",
        "events",
        "InsertAfter(3,\"" + kLines[1] + "\")",
        "InsertParagraphAfter(3)",
        "events",
        "InsertAfter(3,\"" + kLines[2] + "\")",
        "InsertParagraphAfter(3)",
        "InsertAfter(3,\"-,-,-,-,-,-,-,-,,\")",
        "InsertParagraphAfter(3)",
        "InsertAfter(3,\"-,-,-,-,-,-,-,-,,\")",
        "InsertParagraphAfter(3)",
        "status:Converting data to the MS Word table",
        "events",
        "ConvertToTable(3,\",\",16)",
        "status:Saving datasource as MS Word document",
        "events",
        "SaveAs(7," + table + ",0,false)",
        "Close(7)",
        "Documents.Open(" + (folder / "DXCC_record_sheet.doc").string() + ")",
        "status:Opening datasource file",
        "events",
        "MailMerge.OpenDataSource(9," + table + ",0)",
        "MailMerge.Destination(9,0)",
        "status:Merging data to the template document",
        "events",
        "MailMerge.Execute(9,false)",
        "status:Closing template",
        "events",
        "Close(9)",
        "Disconnect",
        "status:",
        "events",
    };
}

TEST(RunWordMerge, DrivesTheWordProcessorThroughEveryStepInOrder) {
    RecordingWord word;
    const std::filesystem::path folder = "/opt/quillmark";

    RunWordMerge(word, folder, kLines, word.Progress());

    EXPECT_EQ(word.log, FullSequence(folder));
}

TEST(RunWordMerge, LinesPastTheWordProcessorsLimitAreRefusedBeforeItIsContacted) {
    // The 60 rows fill two pages of 25 and part of a third, and the messages count these rows
    // rather than the filler lines.
    const std::vector<std::string> lines = BuildMergeSource(test::MakeRows(60), "DL1XYZ");
    struct Case {
        size_t maxLines;
        const char* message;
    };
    // One line goes to the header and only whole pages of 25 rows count. A limit of 75 leaves 74
    // lines, which is two pages or 50 rows; 51 leaves exactly 50; 50 leaves 49, so one page or 25
    // rows. A limit of 0 must give 0 and not wrap around below zero.
    const Case cases[] = {
        {75, "60 rows are too many for one merged document; the limit is 50."},
        {51, "60 rows are too many for one merged document; the limit is 50."},
        {50, "60 rows are too many for one merged document; the limit is 25."},
        {0, "60 rows are too many for one merged document; the limit is 0."},
    };
    for (const Case& c : cases) {
        RecordingWord word;
        word.maxLines = c.maxLines;
        try {
            RunWordMerge(word, "/opt/quillmark", lines, word.Progress());
            ADD_FAILURE() << "merged with a limit of " << c.maxLines << " lines";
        } catch (const WordError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // Not even the Disconnect that opens a normal run may have happened.
        EXPECT_TRUE(word.log.empty());
    }
    RecordingWord word;
    // A limit equal to the number of lines is still enough, which fixes the boundary from the
    // accepting side.
    word.maxLines = lines.size();
    RunWordMerge(word, "/opt/quillmark", lines, word.Progress());
    EXPECT_NE(std::find(word.log.begin(), word.log.end(), "MailMerge.Execute(9,false)"),
              word.log.end());
}

class RunWordMergeFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(RunWordMergeFailure, StopsAtTheFailingStepAndStillLetsGo) {
    const std::string failing = GetParam();
    const std::filesystem::path folder = "/opt/quillmark";
    const std::vector<std::string> full = FullSequence(folder);
    auto step = std::find_if(full.begin(), full.end(), [&failing](const std::string& entry) {
        // The added parenthesis makes the whole operation name match and passes over status
        // entries. For an operation that occurs more than once, such as Close, the first entry is
        // found, which is also the one the fake refuses.
        return entry.starts_with(failing + "(");
    });
    // Must stop the test here, because step + 1 below would run past the end if the name were
    // missing from the script.
    ASSERT_NE(step, full.end());
    std::vector<std::string> expected(full.begin(), step + 1);
    // For Connect this gives "Disconnect", "Connect()", "Disconnect". The empty status of a
    // successful run is left out.
    expected.push_back("Disconnect");

    RecordingWord word;
    word.failAt = failing;
    try {
        RunWordMerge(word, folder, kLines, word.Progress());
        FAIL() << "the merge went on past " << failing;
    } catch (const WordError& error) {
        EXPECT_EQ(std::string(error.what()), "the word processor refused " + failing);
    }

    // Nothing after the failing step, the status left at that step's text.
    EXPECT_EQ(word.log, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, RunWordMergeFailure,
                         ::testing::Values("Connect", "Visible", "Documents.Add", "ActiveDocument",
                                           "Selection.Range", "Collapse", "InsertAfter",
                                           "InsertParagraphAfter", "ConvertToTable", "SaveAs",
                                           "Close", "Documents.Open", "MailMerge.OpenDataSource",
                                           "MailMerge.Destination", "MailMerge.Execute"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "Documents.Add" becomes "Documents_Add".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
}  // namespace quillmark
