// Every write of the group files, made to fail: the stored lists must stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "fault_fixtures.h"
#include "storage/atomic_file.h"
#include "storage/group_files.h"
#include "storage/text_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
using test::KillAfterBytesWritten;
using test::MakeReadOnly;
using test::OutcomeName;
using test::RunWithFileSizeLimit;
using test::TempFolder;

struct GroupWrite {
    const char* name;
    std::vector<GroupKind> writes;           // the files it writes, in order
    std::function<void(QsoGroups&)> change;  // what the user did before the write
    std::function<void(const std::filesystem::path&, QsoGroups&)> write;
};

const std::vector<GroupWrite>& GroupWrites() {
    static const std::vector<GroupWrite> writes = {
        {"rewrite single",
         {GroupKind::Single},
         [](QsoGroups& groups) {
             for (const auto& line : ManyLines(100, 'A')) {
                 InsertSingleSorted(groups.single, line);
             }
         },
         [](const auto& folder, QsoGroups& groups) {
             RewriteGroupFile(folder, groups, GroupKind::Single);
         }},
        {"rewrite multiple",
         {GroupKind::Multiple},
         [](QsoGroups& groups) {
             for (const auto& line : ManyLines(100, 'B')) {
                 groups.multiple.Append(line);
             }
         },
         [](const auto& folder, QsoGroups& groups) {
             RewriteGroupFile(folder, groups, GroupKind::Multiple);
         }},
        {"append single",
         {GroupKind::Single},
         [](QsoGroups&) {},
         [](const auto& folder, QsoGroups&) {
             AppendGroupFile(folder, GroupKind::Single, kNewLine);
         }},
        {"append multiple",
         {GroupKind::Multiple},
         [](QsoGroups&) {},
         [](const auto& folder, QsoGroups&) {
             AppendGroupFile(folder, GroupKind::Multiple, kNewLine);
         }},
        {"clear both",
         {GroupKind::Single, GroupKind::Multiple},
         [](QsoGroups&) {},
         [](const auto& folder, QsoGroups& groups) { ClearGroups(folder, groups); }},
    };
    return writes;
}

class GroupWriteFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write(kSingleGroupFile, kOldSingle);
        folder.Write(kMultipleGroupFile, kOldMultiple);
    }

    // The stored lists are what they were, nothing else lies in the folder, and they load.
    void ExpectOldFilesWhole(const std::string& context) {
        SCOPED_TRACE(context);
        EXPECT_EQ(folder.Read(kSingleGroupFile), kOldSingle);
        EXPECT_EQ(folder.Read(kMultipleGroupFile), kOldMultiple);
        EXPECT_EQ(FileNames(folder.path()),
                  (std::set<std::string>{kSingleGroupFile, kMultipleGroupFile}));
        QsoGroups again;
        LoadGroupFiles(folder.path(), again);
        EXPECT_EQ(again.single.size(), 3u);
        EXPECT_EQ(again.multiple.size(), 2u);
    }

    TempFolder folder;
};

TEST_F(GroupWriteFaults, AReadOnlyFileOrFolderRefusesEveryWrite) {
    for (const auto& write : GroupWrites()) {
        for (bool wholeFolder : {false, true}) {
            SetUp();
            QsoGroups groups;
            LoadGroupFiles(folder.path(), groups);
            write.change(groups);
            if (wholeFolder) {
                MakeReadOnly(folder.path());
            } else {
                for (GroupKind kind : write.writes) {
                    MakeReadOnly(GroupFilePath(folder.path(), kind));
                }
            }
            const std::string context =
                std::string(write.name) + (wholeFolder ? ", folder read-only" : ", file read-only");
            try {
                write.write(folder.path(), groups);
                ADD_FAILURE() << context << ": the write succeeded";
            } catch (const FileError& error) {
                // The message names the file that could not be written.
                EXPECT_NE(
                    std::string(error.what()).find(GroupFilePath(folder.path(), write.writes[0])),
                    std::string::npos)
                    << context << ": " << error.what();
            }
            RestoreWriteBits(folder.path());
            ExpectOldFilesWhole(context);
        }
    }
}

TEST_F(GroupWriteFaults, AFullDiskPartWayLeavesTheStoredListsWhole) {
    for (const auto& write : GroupWrites()) {
        if (write.writes.size() > 1) {
            continue;  // emptying files needs no room
        }
        SetUp();
        QsoGroups groups;
        LoadGroupFiles(folder.path(), groups);
        write.change(groups);
        // Room for a few bytes more than the file holds: the write stops part-way.
        const std::string& old = write.writes[0] == GroupKind::Single ? kOldSingle : kOldMultiple;
        const off_t limit = static_cast<off_t>(old.size() + 10);
        ChildOutcome outcome =
            RunWithFileSizeLimit(limit, [&] { write.write(folder.path(), groups); });
        EXPECT_EQ(outcome, ChildOutcome::FileErrorThrown)
            << write.name << ": " << OutcomeName(outcome);
        ExpectOldFilesWhole(write.name);
    }
}

TEST_F(GroupWriteFaults, LoadingIntoAReadOnlyFolderReportsTheFileItCannotCreate) {
    std::filesystem::remove(folder / kMultipleGroupFile);
    MakeReadOnly(folder.path());
    QsoGroups groups;
    try {
        LoadGroupFiles(folder.path(), groups);
        ADD_FAILURE() << "the missing file was created";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(kMultipleGroupFile), std::string::npos);
    }
    RestoreWriteBits(folder.path());
    EXPECT_EQ(folder.Read(kSingleGroupFile), kOldSingle);
}

// A line that cannot be put in order is saved to its side file before the first rewrite;
// when that cannot be done, neither file changes and the line is still in the group file.
TEST_F(GroupWriteFaults, AnUnloadableLineSurvivesAFailedRewrite) {
    const std::string bad = "     CW    08-01-01 K1BAD           Nowhere";
    const std::string stored = kOldSingle + bad + "\r\n";
    folder.Write(kSingleGroupFile, stored);
    for (int attempt = 0; attempt < 2; ++attempt) {
        QsoGroups groups;
        LoadGroupFiles(folder.path(), groups);
        ASSERT_EQ(groups.unloadableSingleLines.size(), 1u);
        if (attempt == 0) {
            MakeReadOnly(folder.path());
            EXPECT_THROW(RewriteGroupFile(folder.path(), groups, GroupKind::Single), FileError);
            RestoreWriteBits(folder.path());
        } else {
            ChildOutcome outcome = RunWithFileSizeLimit(
                0, [&] { RewriteGroupFile(folder.path(), groups, GroupKind::Single); });
            EXPECT_EQ(outcome, ChildOutcome::FileErrorThrown) << OutcomeName(outcome);
        }
        EXPECT_EQ(folder.Read(kSingleGroupFile), stored);
        EXPECT_FALSE(std::filesystem::exists(folder / kUnloadableLinesFile));
    }
}

// A process killed at any point of a rewrite leaves the old list whole; the temporary file it
// leaves goes at the next start-up.
TEST(GroupRewriteKilled, TheFileHoldsTheOldListAndTheLeftoverGoesAtStartUp) {
    TempFolder folder;
    const std::vector<std::string> first = ManyLines(20000, 'A');
    const std::vector<std::string> second = ManyLines(20000, 'B');
    std::string firstText;
    for (const auto& line : first) {
        firstText += line + "\r\n";
    }
    folder.Write(kMultipleGroupFile, firstText);
    folder.Write(kSingleGroupFile, "");

    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    groups.multiple.Clear();
    for (const auto& line : second) {
        groups.multiple.Append(line);
    }
    const off_t wholeSize = static_cast<off_t>(firstText.size());
    for (off_t killedAt : {off_t{0}, off_t{1}, off_t{4096}, off_t{65536}, off_t{65537},
                           wholeSize / 2, wholeSize - 1}) {
        ASSERT_TRUE(KillAfterBytesWritten(
            killedAt, [&] { RewriteGroupFile(folder.path(), groups, GroupKind::Multiple); }))
            << "not killed at " << killedAt;
        EXPECT_EQ(folder.Read(kMultipleGroupFile), firstText) << "killed at " << killedAt;
        EXPECT_EQ(FileNames(folder.path()).size(), 3u) << "a leftover at " << killedAt;

        EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.path()), 1u);
        EXPECT_EQ(FileNames(folder.path()),
                  (std::set<std::string>{kSingleGroupFile, kMultipleGroupFile}));
    }
    // Unhindered, the same rewrite lands whole.
    RewriteGroupFile(folder.path(), groups, GroupKind::Multiple);
    QsoGroups loaded;
    LoadGroupFiles(folder.path(), loaded);
    EXPECT_EQ(loaded.multiple.size(), second.size());
    EXPECT_EQ(loaded.multiple[0], second[0]);
}

}  // namespace
}  // namespace quillmark
