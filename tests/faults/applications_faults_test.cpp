// Every write of the recorded applications made to fail: the old file must stay whole.
#include <gtest/gtest.h>

#include <string>

#include "award/application_states.h"
#include "core/errors.h"
#include "fault_fixtures.h"
#include "storage/applications_file.h"
#include "support/fault_injection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::ChildOutcome;
using test::MakeReadOnly;
using test::OutcomeName;
using test::RunWithFileSizeLimit;
using test::TempFolder;

class ApplicationsFaults : public ::testing::TestWithParam<bool> {
  protected:
    ApplicationsFaults() {
        for (const std::string& line : ManyLines(40, 'A')) {
            groups.single.Append(line);
        }
        for (const std::string& line : ManyLines(10, 'M')) {
            groups.multiple.Append(line);
        }
        RecordApplication(folder.path(), groups, {2026, 1, 5}, "January");
        RecordApplication(folder.path(), groups, {2026, 2, 5}, "February");
        old = folder.Read("applications.tnv");
    }

    // Records a third application, or removes the first.
    void Write() {
        if (GetParam()) {
            RemoveApplication(folder.path(), 1);
        } else {
            RecordApplication(folder.path(), groups, {2026, 3, 5}, "March");
        }
    }

    TempFolder folder;
    QsoGroups groups;
    std::string old;
};

TEST_P(ApplicationsFaults, AFullDiskLeavesTheOldFileWholeAndSaysSo) {
    for (off_t limit : {0, 100, 2000, 4000}) {
        const ChildOutcome outcome = RunWithFileSizeLimit(limit, [this] { Write(); });
        ASSERT_EQ(outcome, ChildOutcome::FileErrorThrown)
            << "limit " << limit << ": " << OutcomeName(outcome);
        EXPECT_EQ(folder.Read("applications.tnv"), old) << "limit " << limit;
        EXPECT_EQ(FileNames(folder.path()), (std::set<std::string>{"applications.tnv"}));
    }
    ASSERT_EQ(RunWithFileSizeLimit(1 << 20, [this] { Write(); }), ChildOutcome::Succeeded);
    EXPECT_EQ(ReadApplications(folder.path()).applications.size(), GetParam() ? 1u : 3u);
}

TEST_P(ApplicationsFaults, AReadOnlyFolderLeavesTheOldFileWholeAndNamesIt) {
    MakeReadOnly(folder.path());
    try {
        Write();
        ADD_FAILURE() << "the write into a read-only folder succeeded";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("applications.tnv"), std::string::npos)
            << error.what();
    }
    RestoreWriteBits(folder.path());
    EXPECT_EQ(folder.Read("applications.tnv"), old);
}

// Marking an application answered on a full disk: the states kept so far stay whole.
TEST(ApplicationStatesFaults, AFullDiskLeavesTheOldStatesWhole) {
    TempFolder folder;
    ApplicationState state;
    state.answered = CalendarDate{2026, 3, 1};
    for (const char* entity : {"Japan", "Spain", "Germany"}) {
        state.grantedWhenAnswered.Grant(entity, 0);
    }
    WriteApplicationState(folder.path(), 1, state);
    const std::string old = folder.Read("application_states.tnv");
    for (off_t limit : {0, 40, 100}) {
        const ChildOutcome outcome =
            RunWithFileSizeLimit(limit, [&] { WriteApplicationState(folder.path(), 2, state); });
        ASSERT_EQ(outcome, ChildOutcome::FileErrorThrown)
            << "limit " << limit << ": " << OutcomeName(outcome);
        EXPECT_EQ(folder.Read("application_states.tnv"), old) << "limit " << limit;
        EXPECT_EQ(FileNames(folder.path()), (std::set<std::string>{"application_states.tnv"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, ApplicationsFaults, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Remove" : "Record"; });

}  // namespace
}  // namespace quillmark
