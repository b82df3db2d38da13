// Every write of the group files, made to fail: the stored lists must stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "core/text_file.h"
#include "fault_fixtures.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
using test::KillDuringWork;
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

// A process killed at any moment of a rewrite leaves the old list or the new, never a mix.
TEST(GroupRewriteKilled, TheFileHoldsTheOldListOrTheNew) {
    TempFolder folder;
    const std::vector<std::string> first = ManyLines(20000, 'A');
    const std::vector<std::string> second = ManyLines(20000, 'B');
    auto text = [](const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& line : lines) {
            all += line + "\r\n";
        }
        return all;
    };
    const std::string firstText = text(first);
    const std::string secondText = text(second);
    folder.Write(kMultipleGroupFile, firstText);
    folder.Write(kSingleGroupFile, "");

    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    bool nextIsSecond = true;
    auto rewrite = [&] {
        // Each run stores the other list, so every moment of a rewrite replaces one by the other.
        groups.multiple.Clear();
        for (const auto& line : nextIsSecond ? second : first) {
            groups.multiple.Append(line);
        }
        nextIsSecond = !nextIsSecond;
        RewriteGroupFile(folder.path(), groups, GroupKind::Multiple);
    };
    int killed = 0;
    for (int round : {0, 1, 2}) {
        for (int delay : {0, 200, 1000, 3000, 7000, 15000}) {
            if (KillDuringWork(rewrite, round, std::chrono::microseconds(delay))) {
                ++killed;
            }
            const std::string now = folder.Read(kMultipleGroupFile);
            ASSERT_TRUE(now == firstText || now == secondText)
                << "round " << round << ", " << delay << " us: " << now.size() << " bytes";
            QsoGroups loaded;
            LoadGroupFiles(folder.path(), loaded);
            EXPECT_EQ(loaded.multiple.size(), first.size());
            EXPECT_EQ(folder.Read(kSingleGroupFile), "");
        }
    }
    EXPECT_GT(killed, 0);
    // Kills that landed inside a rewrite leave its temporary file; shown, as proof of aim.
    size_t caughtMidWrite = FileNames(folder.path()).size() - 2;
    RecordProperty("KillsInsideARewrite", static_cast<int>(caughtMidWrite));
    std::cout << killed << " kills, " << caughtMidWrite << " inside a rewrite\n";
}

}  // namespace
}  // namespace quillmark
