// Setting QSOs aside and bringing them back, every write made to fail: no QSO may be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "fault_fixtures.h"
#include "storage/file_names.h"
#include "storage/group_files.h"
#include "storage/set_aside_commands.h"
#include "storage/set_aside_move.h"
#include "storage/text_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
using test::KillAfterBytesWritten;
using test::OutcomeName;
using test::RunWithFileSizeLimit;
using test::TempFolder;

std::string AsFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

class SetAsideFaults : public ::testing::TestWithParam<bool> {
  protected:
    SetAsideFaults() {
        const std::vector<std::string> single = ManyLines(100, 'A');
        const std::vector<std::string> setAside = ManyLines(5, 'S');
        before = single;
        before.insert(before.end(), setAside.begin(), setAside.end());
        std::sort(before.begin(), before.end());
        folder.Write(kSingleGroupFile, AsFile(single));
        folder.Write(kSetAsideFile, AsFile(setAside));
        oldSingle = folder.Read(kSingleGroupFile);
        oldSetAside = folder.Read(kSetAsideFile);
    }

    // Runs the command in a child whose files may not grow past `limit` bytes; a failed command
    // must leave its groups in memory as they were loaded.
    ChildOutcome Run(off_t limit) {
        const bool restore = GetParam();
        return RunWithFileSizeLimit(limit, [&] {
            QsoGroups groups;
            LoadGroupFiles(folder.path(), groups);
            const std::vector<QsoLine> loaded = groups.single.Lines();
            const GroupCommandResult result =
                restore ? RestoreSetAsideQsos(folder.path(), groups)
                        : SetAsideSingleQsos(folder.path(), groups, {0, 1, 2, 50, 99});
            if (result.Failed() && groups.single.Lines() != loaded &&
                result.error.find("both") == std::string::npos) {
                throw std::logic_error("the group changed although its file was not written");
            }
            if (result.Failed()) {
                throw FileError(result.error);
            }
        });
    }

    std::vector<std::string> LinesOfBothFiles() const {
        std::vector<std::string> lines = ReadTextLines(folder / kSingleGroupFile);
        if (std::filesystem::exists(folder / kSetAsideFile)) {
            for (std::string& line : ReadTextLines(folder / kSetAsideFile)) {
                lines.push_back(std::move(line));
            }
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TempFolder folder;
    std::vector<std::string> before;
    std::string oldSingle;
    std::string oldSetAside;
};

TEST_P(SetAsideFaults, AFailingWriteOfEitherFileLosesNoQsoAndChangesNothing) {
    for (off_t limit : {0, 100, 400, 1000, 3000, 5000}) {
        const ChildOutcome outcome = Run(limit);
        ASSERT_EQ(outcome, ChildOutcome::FileErrorThrown)
            << "limit " << limit << ": " << OutcomeName(outcome);
        EXPECT_EQ(folder.Read(kSingleGroupFile), oldSingle) << "limit " << limit;
        EXPECT_EQ(folder.Read(kSetAsideFile), oldSetAside) << "limit " << limit;
    }
    ASSERT_EQ(Run(1 << 20), ChildOutcome::Succeeded);
    EXPECT_EQ(LinesOfBothFiles(), before);
}

// A kill at any write of either command, then the next start: every QSO stands in exactly one
// of the two files, and a second kill during that start's repair changes nothing of it.
TEST_P(SetAsideFaults, AKillAtAnyPointLeavesEveryQsoInExactlyOneFileAfterTheNextStart) {
    const bool restore = GetParam();
    size_t killed = 0;
    for (off_t bytes = 0; bytes < 9000; bytes += 173) {
        folder.Write(kSingleGroupFile, oldSingle);
        folder.Write(kSetAsideFile, oldSetAside);
        std::filesystem::remove(folder / kSetAsideMoveFile);
        killed += KillAfterBytesWritten(bytes, [&] {
            QsoGroups groups;
            LoadGroupFiles(folder.path(), groups);
            restore ? RestoreSetAsideQsos(folder.path(), groups)
                    : SetAsideSingleQsos(folder.path(), groups, {0, 1, 2, 50, 99});
        });
        FinishInterruptedSetAsideMove(folder.path());
        EXPECT_EQ(LinesOfBothFiles(), before) << "killed past " << bytes << " bytes";
        EXPECT_FALSE(std::filesystem::exists(folder / kSetAsideMoveFile)) << bytes;
    }
    EXPECT_GT(killed, 10u) << "the kills must fall inside the commands' writes";
}

// A set-aside file another program wrote with LF line ends or blank lines comes back byte for
// byte when the second write fails.
TEST(SetAsideCutBack, AFailedSecondWriteGivesTheSetAsideFileBackItsOwnBytes) {
    for (const std::string& old : {std::string(" 20M CW    08-01-02 JA1ABC          Japan\n"),
                                   std::string(" 20M CW    08-01-02 JA1ABC          Japan\r\n\r\n"),
                                   std::string(" 20M CW    08-01-02 JA1ABC          Japan")}) {
        TempFolder folder;
        const std::vector<std::string> single = ManyLines(100, 'A');
        folder.Write(kSingleGroupFile, AsFile(single));
        folder.Write(kSetAsideFile, old);
        // Room for the three lines set aside, not for the single group's new file.
        const off_t setAsideGrowsTo =
            static_cast<off_t>(old.size() + 2 + 3 * (single.front().size() + 2));
        ASSERT_EQ(RunWithFileSizeLimit(setAsideGrowsTo + 10,
                                       [&] {
                                           QsoGroups groups;
                                           LoadGroupFiles(folder.path(), groups);
                                           const GroupCommandResult result =
                                               SetAsideSingleQsos(folder.path(), groups, {0, 1, 2});
                                           if (result.Failed()) {
                                               throw FileError(result.error);
                                           }
                                       }),
                  ChildOutcome::FileErrorThrown);
        EXPECT_EQ(folder.Read(kSetAsideFile), old);
        EXPECT_EQ(folder.Read(kSingleGroupFile), AsFile(single));
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SetAsideFaults, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Restore" : "SetAside"; });

// Setting aside into a folder with no set-aside file yet: when the single group's file cannot be
// written, the new set-aside file goes again rather than staying behind, empty or not.
class SetAsideWithoutFileFaults : public SetAsideFaults {
  protected:
    SetAsideWithoutFileFaults() {
        std::filesystem::remove(folder / "qsl_1_set_aside.tnv");
        before = ReadTextLines(folder / kSingleGroupFile);
        std::sort(before.begin(), before.end());
    }
};

TEST_P(SetAsideWithoutFileFaults, AFailedSetAsideLeavesNoSetAsideFile) {
    // The five lines set aside fit within each limit; the rewritten single group does not.
    for (off_t limit : {1000, 3000, 5000}) {
        const ChildOutcome outcome = Run(limit);
        ASSERT_EQ(outcome, ChildOutcome::FileErrorThrown)
            << "limit " << limit << ": " << OutcomeName(outcome);
        EXPECT_EQ(folder.Read(kSingleGroupFile), oldSingle) << "limit " << limit;
        EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_set_aside.tnv")) << "limit " << limit;
    }
    ASSERT_EQ(Run(1 << 20), ChildOutcome::Succeeded);
    EXPECT_EQ(LinesOfBothFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(SetAside, SetAsideWithoutFileFaults, ::testing::Values(false),
                         [](const auto&) { return "SetAside"; });

}  // namespace
}  // namespace quillmark
