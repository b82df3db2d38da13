// Setting QSOs aside and bringing them back, every write made to fail: no QSO may be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/set_aside_commands.h"
#include "core/text_file.h"
#include "fault_fixtures.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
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
        folder.Write("qsl_1_set_aside.tnv", AsFile(setAside));
        oldSingle = folder.Read(kSingleGroupFile);
        oldSetAside = folder.Read("qsl_1_set_aside.tnv");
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
        if (std::filesystem::exists(folder / "qsl_1_set_aside.tnv")) {
            for (std::string& line : ReadTextLines(folder / "qsl_1_set_aside.tnv")) {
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
        EXPECT_EQ(folder.Read("qsl_1_set_aside.tnv"), oldSetAside) << "limit " << limit;
    }
    ASSERT_EQ(Run(1 << 20), ChildOutcome::Succeeded);
    EXPECT_EQ(LinesOfBothFiles(), before);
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
