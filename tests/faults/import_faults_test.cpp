// The ADIF import made to fail at each file it writes: the run stops with the message, the
// stored single group stays as it was, and the bad-records file never holds half a record.
#include <gtest/gtest.h>

#include <string>

#include "adif/adif_import.h"
#include "core/errors.h"
#include "core/qso_groups.h"
#include "fault_fixtures.h"
#include "storage/group_files.h"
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

const EntityTable& Entities() {
    static const EntityTable table({{"United States", "K", ",K,", "291"}});
    return table;
}

std::string Record(const std::string& call, const std::string& dxcc) {
    return "<QSO_DATE:8>20200519<CALL:" + std::to_string(call.size()) + ">" + call +
           "<BAND:3>20M<MODE:2>CW<DXCC:" + std::to_string(dxcc.size()) + ">" + dxcc + "<EOR>\r\n";
}

// Accepted records, then rejected ones (no DXCC code), then accepted ones again.
std::string Source(int accepted, int rejected) {
    std::string text = "Test log\r\n<EOH>\r\n";
    for (int i = 0; i < accepted; ++i) {
        text += Record("K" + std::to_string(i) + "AB", "291");
    }
    for (int i = 0; i < rejected; ++i) {
        text += "<QSO_DATE:8>20200519<CALL:4>N" + std::to_string(i % 10) +
                "AB<BAND:3>20M<MODE:2>CW<EOR>\r\n";
    }
    for (int i = 0; i < accepted; ++i) {
        text += Record("W" + std::to_string(i) + "AB", "291");
    }
    return text;
}

class ImportFaults : public ::testing::Test {
  protected:
    ImportFaults() {
        program.Write(kSingleGroupFile, kOldSingle);
        program.Write(kMultipleGroupFile, kOldMultiple);
        sourcePath = logs.Write("log.adi", Source(50, 3)).string();
        logs.Write("log_bad.txt", "OLD\r\n");
        LoadGroupFiles(program.path(), groups);
    }

    ImportResult Run() { return RunAdifImport(program.path(), sourcePath, groups, Entities()); }

    void ExpectGroupFilesWhole() {
        EXPECT_EQ(program.Read(kSingleGroupFile), kOldSingle);
        EXPECT_EQ(program.Read(kMultipleGroupFile), kOldMultiple);
        EXPECT_EQ(FileNames(program.path()),
                  (std::set<std::string>{kSingleGroupFile, kMultipleGroupFile}));
    }

    TempFolder program;
    TempFolder logs;
    std::string sourcePath;
    QsoGroups groups;
};

TEST_F(ImportFaults, AGroupFileThatCannotBeRewrittenStopsTheRunAndStaysWhole) {
    for (bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "program folder read-only" : "qsl_1.tnv read-only");
        LoadGroupFiles(program.path(), groups);
        MakeReadOnly(wholeFolder ? program.path() : program / kSingleGroupFile);
        ImportResult result = Run();
        RestoreWriteBits(program.path());
        EXPECT_EQ(result.outcome, ImportOutcome::Stopped);
        EXPECT_NE(result.message.find(kSingleGroupFile), std::string::npos) << result.message;
        ExpectGroupFilesWhole();
        // The QSOs read stay in the group, and the rejections are all in their file.
        EXPECT_EQ(groups.single.size(), 3u + 100u);
        EXPECT_EQ(SplitLines(logs.Read("log_bad.txt")).size(), 2u * 3u);
    }
}

TEST_F(ImportFaults, AGroupFileThatCannotBeWrittenSaysThatNothingWasImported) {
    // The system's error text, then what it means for the import.
    auto saysNothingImported = [](const ImportResult& result) {
        size_t note = result.message.find(kGroupFileNotWrittenText);
        return result.outcome == ImportOutcome::Stopped && note != std::string::npos &&
               result.message.find(kSingleGroupFile) < note;
    };
    MakeReadOnly(program / kSingleGroupFile);
    ImportResult readOnly = Run();
    RestoreWriteBits(program.path());
    EXPECT_TRUE(saysNothingImported(readOnly)) << readOnly.message;

    // Room for the bad-records file but not for the rewritten group of 103 lines.
    ChildOutcome fullDisk = RunWithFileSizeLimit(kOldSingle.size() + 100, [&] {
        ImportResult result = Run();
        if (saysNothingImported(result)) {
            throw FileError(result.message);
        }
    });
    EXPECT_EQ(fullDisk, ChildOutcome::FileErrorThrown) << OutcomeName(fullDisk);
    ExpectGroupFilesWhole();
}

TEST_F(ImportFaults, AReadOnlyBadRecordsFileStopsTheRunAtOnce) {
    MakeReadOnly(logs / "log_bad.txt");
    ImportResult result = Run();
    RestoreWriteBits(logs.path());
    EXPECT_EQ(result.outcome, ImportOutcome::Stopped);
    EXPECT_NE(result.message.find("log_bad.txt"), std::string::npos) << result.message;
    EXPECT_EQ(logs.Read("log_bad.txt"), "OLD\r\n");
    EXPECT_EQ(groups.single.size(), 3u);
    ExpectGroupFilesWhole();
}

// The log's folder may not be written: its bad records go to the program folder instead.
TEST_F(ImportFaults, ALogInAFolderThatCannotBeWrittenStillImports) {
    MakeReadOnly(logs.path());
    ImportResult result = Run();
    RestoreWriteBits(logs.path());
    EXPECT_EQ(result.outcome, ImportOutcome::Completed) << result.message;
    EXPECT_EQ(result.badRecordsFile, program / "log_bad.txt");
    EXPECT_NE(result.message.find((program / "log_bad.txt").string()), std::string::npos);
    EXPECT_EQ(SplitLines(program.Read("log_bad.txt")).size(), 2u * 3u);
    EXPECT_EQ(logs.Read("log_bad.txt"), "OLD\r\n");
    EXPECT_EQ(groups.single.size(), 3u + 100u);
}

TEST_F(ImportFaults, AFullDiskPartWayStopsTheRunAndKeepsTheStoredGroup) {
    // Room for the bad-records file but not for the rewritten group of 103 lines.
    for (off_t limit : {static_cast<off_t>(kOldSingle.size() + 100), off_t{0}}) {
        SCOPED_TRACE("room for " + std::to_string(limit) + " bytes");
        ChildOutcome outcome = RunWithFileSizeLimit(limit, [&] {
            ImportResult result = Run();
            if (result.outcome == ImportOutcome::Stopped) {
                throw FileError(result.message);
            }
        });
        EXPECT_EQ(outcome, ChildOutcome::FileErrorThrown) << OutcomeName(outcome);
        ExpectGroupFilesWhole();
        // The bad-records file is empty or whole, never half a record.
        const auto bad = SplitLines(logs.Read("log_bad.txt"));
        EXPECT_TRUE(bad.empty() || bad.size() == 2u * 3u) << bad.size() << " lines";
    }
}

}  // namespace
}  // namespace quillmark
