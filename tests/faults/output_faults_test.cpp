// Every file an output or the settings write, made to fail: each failure is reported, the file
// keeps its old content, and the group files are never touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "fault_fixtures.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "sheets/pdf_writer.h"
#include "sheets/text_outputs.h"
#include "sheets/text_sheet.h"
#include "storage/settings.h"
#include "storage/text_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
using test::MakeReadOnly;
using test::OutcomeName;
using test::RunWithFileSizeLimit;
using test::TempFolder;

namespace fs = std::filesystem;

// Two pages of rows: the page files are "temp.tnv1" and "temp.tnv".
SheetRowList Rows() {
    // Thirty rows must stay more than one page and no more than two, or the file names in the
    // table below no longer match what the page writer leaves behind.
    SheetRowList rows;
    for (const auto& line : ManyLines(30, 'K')) {
        rows.push_back(SheetRowOf(line));
    }
    return rows;
}

// One case of the suite. The tests plant oldText in target, call write on the folder, and then
// compare target with oldText to see whether it was replaced.
struct OutputWrite {
    const char* name;
    const char* target;   // the file made to fail
    const char* oldText;  // what the file held before
    std::function<void(const fs::path& folder)> write;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// report would show the struct's raw bytes.
void PrintTo(const OutputWrite& write, std::ostream* out) {
    *out << write.name;
}

// ValuesIn copies these cases, and a copy takes over the bare pointers, so each name, target and
// oldText must point at text that lives for the whole run, as a literal does.
const std::vector<OutputWrite>& OutputWrites() {
    static const std::vector<OutputWrite> writes = {
        {"settings", kSettingsFile, "[General]\r\nCall=K1OLD\r\n",
         [](const fs::path& folder) {
             Settings settings;
             // The old text is 23 bytes and the full-disk test wants half of the new file to
             // exceed it, so the new file needs at least 48 bytes. The long callsign supplies 21
             // of them.
             settings.callsign = "W1AW/PORTABLE-STATION";
             WriteSettings(folder, settings);
         }},
        {"text sheet", kSheetTextFile, "OLD\r\n",
         [](const fs::path& folder) {
             WriteSheetTextFile(SheetTextFilePath(folder), RenderSheetText(Rows(), "W1AW"));
         }},
        {"first page file", "temp.tnv1", "OLD\r\n",
         [](const fs::path& folder) { WriteSheetPageFiles(folder, Rows(), "W1AW", [](auto&) {}); }},
        {"last page file", kSheetTextFile, "OLD\r\n",
         [](const fs::path& folder) { WriteSheetPageFiles(folder, Rows(), "W1AW", [](auto&) {}); }},
        {"PDF", "sheets.pdf", "OLD\r\n",
         [](const fs::path& folder) { WriteSheetPdf(folder / "sheets.pdf", Rows(), "W1AW"); }},
        {"merge table document", kMergeTableFile, "OLD\r\n",
         [](const fs::path& folder) {
             RtfWord word(folder / kMergedDocumentFile);
             RunWordMerge(word, folder, BuildMergeSource(Rows(), "W1AW"));
         }},
        {"merged document", kMergedDocumentFile, "OLD\r\n",
         [](const fs::path& folder) {
             // The same run as the case before it. Only the planted file differs, so a failure at
             // the final document is checked apart from one at the merge table.
             RtfWord word(folder / kMergedDocumentFile);
             RunWordMerge(word, folder, BuildMergeSource(Rows(), "W1AW"));
         }},
    };
    return writes;
}

// Each test prepares its own folder before it sets a fault, since the planting itself needs room
// and write permission.
class OutputFaults : public ::testing::TestWithParam<OutputWrite> {
  protected:
    // A program folder with the template, both group files and the target's old content.
    void Prepare(const TempFolder& folder) const {
        // Without an overwrite option copy_file throws when the destination exists, so a folder
        // can be prepared only once.
        fs::copy_file(test::BuiltProgramFolder() / kTemplateFile, folder / kTemplateFile);
        folder.Write(kSingleGroupFile, kOldSingle);
        folder.Write(kMultipleGroupFile, kOldMultiple);
        folder.Write(GetParam().target, GetParam().oldText);
    }

    void ExpectEarlierDataWhole(const TempFolder& folder) const {
        EXPECT_EQ(folder.Read(GetParam().target), GetParam().oldText);
        EXPECT_EQ(folder.Read(kSingleGroupFile), kOldSingle);
        EXPECT_EQ(folder.Read(kMultipleGroupFile), kOldMultiple);
        // The whole folder is searched, because an output may write other files besides the
        // target. A leading dot marks a temporary file here.
        for (const auto& name : FileNames(folder.path())) {
            EXPECT_NE(name[0], '.') << "a temporary file stayed behind: " << name;
        }
    }
};

// The control for the fault tests: it shows that each write does replace the planted text, so
// finding the old text after a fault means something.
TEST_P(OutputFaults, WorksWhenNothingFails) {
    TempFolder folder;
    Prepare(folder);
    GetParam().write(folder.path());
    EXPECT_NE(folder.Read(GetParam().target), GetParam().oldText);
    EXPECT_EQ(folder.Read(kSingleGroupFile), kOldSingle);
}

TEST_P(OutputFaults, AReadOnlyFileOrFolderIsReportedAndKeepsTheOldFile) {
    for (bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "folder read-only" : "file read-only");
        TempFolder folder;
        Prepare(folder);
        MakeReadOnly(wholeFolder ? folder.path() : folder / GetParam().target);
        try {
            GetParam().write(folder.path());
            // ADD_FAILURE records the failure and goes on, so the write bits are still restored
            // below.
            ADD_FAILURE() << "the write succeeded";
        } catch (const FileError& error) {
            // The message names the file; in a read-only folder the first file the output writes.
            const std::string message = error.what();
            EXPECT_NE(message.find(wholeFolder ? folder.path().string() : GetParam().target),
                      std::string::npos)
                << message;
        }
        RestoreWriteBits(folder.path());
        ExpectEarlierDataWhole(folder);
    }
}

TEST_P(OutputFaults, AFullDiskPartWayIsReportedAndKeepsTheOldFile) {
    // The new content's size, from a run with room enough; half of it is the room left.
    off_t newSize = 0;
    {
        TempFolder scratch;
        Prepare(scratch);
        GetParam().write(scratch.path());
        newSize = static_cast<off_t>(fs::file_size(scratch / GetParam().target));
    }
    // Half the size lets the write start and then fail in the middle: a file of 1000 bytes gets
    // room for 500.
    const off_t limit = newSize / 2;
    // A cut-off file is then longer than the old one and cannot pass for it. With the 5 bytes of
    // "OLD\r\n" the new file must reach 12 bytes.
    ASSERT_GT(limit, static_cast<off_t>(std::string(GetParam().oldText).size()));
    TempFolder folder;
    Prepare(folder);
    // The limit binds only the child process, while the folder on disk is shared, so the parent
    // can check the result without a limit of its own.
    ChildOutcome outcome = RunWithFileSizeLimit(limit, [&] { GetParam().write(folder.path()); });
    EXPECT_EQ(outcome, ChildOutcome::FileErrorThrown) << OutcomeName(outcome);
    ExpectEarlierDataWhole(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, OutputFaults, ::testing::ValuesIn(OutputWrites()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "text sheet" becomes "text_sheet". Names must
                             // still differ after the replacement.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The text sheet that cannot be written names the file as the window shows it.
TEST(OutputFaultMessages, TheTextSheetSaysItCannotCreateTheFile) {
    TempFolder folder;
    MakeReadOnly(folder.path());
    try {
        WriteSheetTextFile(SheetTextFilePath(folder.path()), {"x"});
        ADD_FAILURE() << "the write succeeded";
    } catch (const FileError& error) {
        // The whole message is compared here, whereas the suite above only searches it for a path
        // or file name.
        EXPECT_EQ(std::string(error.what()), CannotCreateFileText(folder / kSheetTextFile));
    }
}

}  // namespace
}  // namespace quillmark
