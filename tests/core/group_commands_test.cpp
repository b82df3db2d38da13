// The commands that change the two groups: what each changes, which files it writes in which
// order, and what a failed write leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/group_commands.h"
#include "storage/group_files.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::MakeReadOnly;
using test::TempFolder;
using Change = GroupChange::Kind;

// Builds a stored line in its fixed columns, counted from 0: the band right-aligned in 0 to 3, the
// mode from 5, the date from 11, the call from 20 and the entity from 36. "20M" gets one blank in
// front, "XM" two. The band may have at most 4 characters, because 4 - band.size() is unsigned and
// would wrap round to a huge count.
std::string Line(const std::string& band, const std::string& mode, const std::string& call) {
    std::string line = std::string(4 - band.size(), ' ') + band + " " + mode;
    line.resize(11, ' ');
    line += "08-01-02 " + call;
    line.resize(36, ' ');
    return line + "Somewhere";
}

// The bands differ so that a line's place in the single list tells it apart: 40M comes before 20M,
// and 20M before 10M.
const std::string k20Cw = Line("20M", "CW", "Q1A");
const std::string k40Cw = Line("40M", "CW", "Q1B");
const std::string k10Ssb = Line("10M", "PHONE", "Q1C");

class GroupCommandsTest : public ::testing::Test {
  protected:
    // The single file has 20M first, but loading sorts the list in memory and leaves the file as
    // it is. Indexes given to the commands count in the list, so index 0 is the 40M line.
    GroupCommandsTest() {
        folder.Write("qsl_1.tnv", k20Cw + "\r\n" + k40Cw + "\r\n");
        folder.Write("qsl_2.tnv", k10Ssb + "\r\n");
        LoadGroupFiles(folder.path(), groups);  // single: 40M, 20M
    }

    // Reads from disk each time, so a check sees what a command stored and not just what it
    // changed in memory.
    std::string File(GroupKind kind) const {
        return folder.Read(kind == GroupKind::Single ? "qsl_1.tnv" : "qsl_2.tnv");
    }

    TempFolder folder;
    // The commands change these lists in place, so later steps of a test build on the earlier
    // ones.
    QsoGroups groups;
};

TEST_F(GroupCommandsTest, AddPutsTheLineInItsPlaceAndAppendsItToTheFile) {
    const std::string line = Line("30M", "CW", "Q1D");
    GroupCommandResult added = AddQso(GroupFiles(folder.path()), groups, GroupKind::Single, line);
    EXPECT_FALSE(added.Failed());
    // 30M belongs between 40M and 20M, hence index 1 in the list, while the file just gets the
    // line at its end.
    EXPECT_EQ(added.changes, (std::vector<GroupChange>{{GroupKind::Single, Change::Inserted, 1}}));
    EXPECT_EQ(added.captions, std::vector<GroupKind>{GroupKind::Single});
    EXPECT_EQ(groups.single[1], line);
    EXPECT_EQ(File(GroupKind::Single), k20Cw + "\r\n" + k40Cw + "\r\n" + line + "\r\n");

    added = AddQso(GroupFiles(folder.path()), groups, GroupKind::Multiple, line);
    // The multiple group is not sorted by band: 30M goes behind 10M, at the end.
    EXPECT_EQ(added.changes,
              (std::vector<GroupChange>{{GroupKind::Multiple, Change::Inserted, 1}}));
    EXPECT_EQ(File(GroupKind::Multiple), k10Ssb + "\r\n" + line + "\r\n");

    // A line without a band key changes nothing and says why.
    const GroupCommandResult refused =
        AddQso(GroupFiles(folder.path()), groups, GroupKind::Single, "  XM CW    08-01-02 Q1X");
    // The band "XM" has no number to sort by. The list keeps its 3 lines, the two loaded and the
    // one added above.
    EXPECT_FALSE(refused.Changed());
    EXPECT_NE(refused.error.find("is not a valid integer value"), std::string::npos);
    EXPECT_EQ(groups.single.size(), 3u);
}

TEST_F(GroupCommandsTest, ReplacingAnEditedLineRewritesItsGroup) {
    const std::string corrected = Line("80M", "CW", "Q1B");
    // Index 1 is the 20M line. As 80M it belongs ahead of 40M, so its place changes, and the
    // single group reports a Reset instead of single steps.
    const GroupCommandResult single =
        ReplaceEditedQso(GroupFiles(folder.path()), groups, GroupKind::Single, 1, corrected);
    EXPECT_EQ(single.changes, (std::vector<GroupChange>{{GroupKind::Single, Change::Reset}}));
    EXPECT_EQ(File(GroupKind::Single), corrected + "\r\n" + k40Cw + "\r\n");

    folder.Write("qsl_2.tnv", k10Ssb + "\r\n" + k20Cw + "\r\n");
    // The file was written behind the back of the lists, so they must be loaded again before the
    // next command.
    LoadGroupFiles(folder.path(), groups);
    const GroupCommandResult multiple =
        ReplaceEditedQso(GroupFiles(folder.path()), groups, GroupKind::Multiple, 0, corrected);
    // The corrected QSO becomes the last of the multiple group.
    EXPECT_EQ(multiple.changes, (std::vector<GroupChange>{
                                    {GroupKind::Multiple, Change::Removed, 0},
                                    {GroupKind::Multiple, Change::Inserted, 1},
                                }));
    EXPECT_EQ(File(GroupKind::Multiple), k20Cw + "\r\n" + corrected + "\r\n");
}

TEST_F(GroupCommandsTest, MovesAndDeletesWriteBothFilesAndTheCaptions) {
    // Takes the 40M line, which leaves 20M in the single group and puts 40M behind 10M in the
    // multiple group.
    GroupCommandResult moved = MoveToMultiple(GroupFiles(folder.path()), groups, 0);
    EXPECT_EQ(moved.changes, (std::vector<GroupChange>{
                                 {GroupKind::Multiple, Change::Inserted, 1},
                                 {GroupKind::Single, Change::Removed, 0},
                             }));
    EXPECT_EQ(moved.captions, (std::vector<GroupKind>{GroupKind::Single, GroupKind::Multiple}));
    EXPECT_EQ(File(GroupKind::Single), k20Cw + "\r\n");
    EXPECT_EQ(File(GroupKind::Multiple), k10Ssb + "\r\n" + k40Cw + "\r\n");

    // Set by hand to stand for a reordering not yet stored. The move writes the whole multiple
    // file, order included, so nothing is left pending and the flag is cleared.
    groups.multipleOrderChanged = true;
    // Index 0 is now the 10M line, which takes its band place behind 20M, at index 1.
    moved = MoveToSingle(GroupFiles(folder.path()), groups, 0);
    EXPECT_EQ(moved.changes, (std::vector<GroupChange>{
                                 {GroupKind::Single, Change::Inserted, 1},
                                 {GroupKind::Multiple, Change::Removed, 0},
                             }));
    EXPECT_FALSE(groups.multipleOrderChanged);
    EXPECT_EQ(File(GroupKind::Single), k20Cw + "\r\n" + k10Ssb + "\r\n");
    EXPECT_EQ(File(GroupKind::Multiple), k40Cw + "\r\n");

    const GroupCommandResult deleted =
        DeleteQso(GroupFiles(folder.path()), groups, GroupKind::Single, 0);
    // Index 0 of the single list is the 20M line, so 10M is what remains.
    EXPECT_EQ(deleted.changes, (std::vector<GroupChange>{{GroupKind::Single, Change::Removed, 0}}));
    EXPECT_EQ(File(GroupKind::Single), k10Ssb + "\r\n");
}

TEST_F(GroupCommandsTest, MoveToSingleTakesTheLinesBandPlaceOrIsRefused) {
    // 40M comes before 20M: the moved line goes in front, not to the end.
    folder.Write("qsl_1.tnv", k20Cw + "\r\n");
    // The multiple group accepts a line whose band has no number, because its lines are not placed
    // by band.
    folder.Write("qsl_2.tnv", k40Cw + "\r\n" + Line("XM", "CW", "Q1D") + "\r\n");
    LoadGroupFiles(folder.path(), groups);
    const GroupCommandResult moved = MoveToSingle(GroupFiles(folder.path()), groups, 0);
    EXPECT_FALSE(moved.Failed());
    EXPECT_EQ(moved.changes, (std::vector<GroupChange>{
                                 {GroupKind::Single, Change::Inserted, 0},
                                 {GroupKind::Multiple, Change::Removed, 0},
                             }));
    EXPECT_EQ(File(GroupKind::Single), k40Cw + "\r\n" + k20Cw + "\r\n");

    // A band the single list cannot place: the line stays in the multiple group.
    const std::string multipleBefore = File(GroupKind::Multiple);
    // The first move took the 40M line away, so index 0 is now the XM line.
    const GroupCommandResult refused = MoveToSingle(GroupFiles(folder.path()), groups, 0);
    EXPECT_TRUE(refused.Failed());
    EXPECT_TRUE(refused.changes.empty());
    EXPECT_EQ(groups.single.size(), 2u);
    EXPECT_EQ(groups.multiple.size(), 1u);
    EXPECT_EQ(File(GroupKind::Multiple), multipleBefore);
}

// The group that gains the line is written first: a failure leaves the QSO in both files,
// never in neither.
TEST_F(GroupCommandsTest, AFailedMoveNeverLosesTheQsoFromBothFiles) {
    MakeReadOnly(folder / "qsl_1.tnv");
    const std::string singleBefore = File(GroupKind::Single);
    // The multiple file is written with the 40M line before the single file refuses the write, so
    // the QSO stands in both files afterwards.
    const GroupCommandResult moved = MoveToMultiple(GroupFiles(folder.path()), groups, 0);
    EXPECT_TRUE(moved.Failed());
    EXPECT_NE(moved.error.find("qsl_1.tnv"), std::string::npos) << moved.error;
    EXPECT_EQ(File(GroupKind::Single), singleBefore);
    EXPECT_EQ(File(GroupKind::Multiple), k10Ssb + "\r\n" + k40Cw + "\r\n");
    // The captions follow the lists all the same.
    EXPECT_EQ(moved.captions.size(), 2u);
}

TEST_F(GroupCommandsTest, AReorderingIsStoredOnceAndRetriedAfterAFailure) {
    folder.Write("qsl_2.tnv", k10Ssb + "\r\n" + k20Cw + "\r\n");
    LoadGroupFiles(folder.path(), groups);
    // The first line cannot go up nor the last one down. Such a call must not set the flag, or the
    // file would be written for nothing.
    EXPECT_FALSE(MoveQsoUp(groups, 0).Changed());
    EXPECT_FALSE(MoveQsoDown(groups, 1).Changed());
    EXPECT_FALSE(groups.multipleOrderChanged);

    EXPECT_EQ(MoveQsoDown(groups, 0).changes,
              (std::vector<GroupChange>{{GroupKind::Multiple, Change::Swapped, 0}}));
    EXPECT_TRUE(groups.multipleOrderChanged);
    // Moving a line changes only the list and the flag; the file keeps the old order until
    // StoreReordering runs.
    EXPECT_EQ(File(GroupKind::Multiple), k10Ssb + "\r\n" + k20Cw + "\r\n");

    MakeReadOnly(folder / "qsl_2.tnv");
    EXPECT_TRUE(StoreReordering(GroupFiles(folder.path()), groups).Failed());
    // The flag outlives a failed write, so the next call tries again.
    EXPECT_TRUE(groups.multipleOrderChanged);
    // Gives back the write permission, so that the second attempt can succeed.
    std::filesystem::permissions(folder / "qsl_2.tnv", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    EXPECT_FALSE(StoreReordering(GroupFiles(folder.path()), groups).Failed());
    EXPECT_FALSE(groups.multipleOrderChanged);
    EXPECT_EQ(File(GroupKind::Multiple), k20Cw + "\r\n" + k10Ssb + "\r\n");
    // Nothing pending: nothing written.
    std::filesystem::remove(folder / "qsl_2.tnv");
    // With the file removed, a write would show, because it would create the file again.
    StoreReordering(GroupFiles(folder.path()), groups);
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_2.tnv"));
}

TEST_F(GroupCommandsTest, ANewJobEmptiesBothGroupsAndFiles) {
    const GroupCommandResult cleared = StartNewJob(GroupFiles(folder.path()), groups);
    EXPECT_FALSE(cleared.Failed());
    // A Reset names no index: the whole list of that group is to be taken anew.
    EXPECT_EQ(cleared.changes, (std::vector<GroupChange>{{GroupKind::Single, Change::Reset},
                                                         {GroupKind::Multiple, Change::Reset}}));
    EXPECT_TRUE(groups.single.empty());
    EXPECT_TRUE(groups.multiple.empty());
    EXPECT_EQ(File(GroupKind::Single), "");
    EXPECT_EQ(File(GroupKind::Multiple), "");
}

}  // namespace
}  // namespace quillmark
