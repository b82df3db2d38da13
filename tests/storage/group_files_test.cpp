/*
 * Checks the two QSO lists from the file to memory and back. LoadGroupFiles fills a QsoGroups,
 * sorting the single list and leaving the multiple list in file order; rewriting stores a group as
 * it stands in memory, while appending only adds a line at the end of the file. The file may
 * therefore be out of order until the next load sorts it. Lines that cannot be sorted travel apart
 * in the same QsoGroups until a rewrite moves them to a side file. The last tests make writes fail
 * and check that the stored list survives.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "startup/file_size_signal.h"
#include "storage/group_files.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::MakeReadOnly;
using test::TempFolder;

// In sorted order these stand as 80M, 20M phone, 20M CW, although their dates run 08, 09, 07; the
// tests below rely on that order.
const std::string k80Cw = " 80M CW    08-01-01 K1ABC           United States           ";
const std::string k20Ph = " 20M PHONE 09-02-02 DL1AA           Fed. Rep. of Germany    ";
const std::string k20Cw = " 20M CW    07-03-03 G3XYZ           England                 ";

TEST(QsoGroups, SheetRowsNumberTheSingleGroupFirstThenTheMultipleGroup) {
    QsoGroups groups;
    groups.single.Append(k80Cw);
    groups.single.Append(k20Ph);
    groups.multiple.Append(k20Cw);
    // Rows count from 1 and places in a group from 0. With two single lines, row 3 is the first
    // multiple line: 3 - 2 - 1 = 0.
    const std::pair<size_t, std::pair<GroupKind, size_t>> cases[] = {
        {1, {GroupKind::Single, 0}},
        {2, {GroupKind::Single, 1}},
        {3, {GroupKind::Multiple, 0}},
    };
    for (const auto& [row, expected] : cases) {
        const GroupPlace place = PlaceOfSheetRow(groups, row);
        EXPECT_EQ(std::make_pair(place.kind, place.index), expected) << "row " << row;
    }
}

// The walk and the lookup number the rows separately, so each row the walk visits is looked up
// again and must give the same group and line.
TEST(QsoGroups, WalkingTheSheetRowsAndFindingARowAgree) {
    QsoGroups groups;
    groups.single.Append(k80Cw);
    groups.multiple.Append(k20Ph);
    groups.multiple.Append(k20Cw);
    std::vector<std::string> walked;
    ForEachSheetRow(groups.single, groups.multiple,
                    [&](size_t row, GroupKind kind, const QsoLine& line) {
                        const GroupPlace place = PlaceOfSheetRow(groups, row);
                        EXPECT_EQ(place.kind, kind) << "row " << row;
                        EXPECT_EQ(groups.Of(place.kind)[place.index], line) << "row " << row;
                        walked.push_back(std::to_string(row) + " " + line);
                    });
    // This also proves that the callback ran for all three rows; the checks inside it would pass
    // unnoticed if it were never called.
    EXPECT_EQ(walked, (std::vector<std::string>{"1 " + k80Cw, "2 " + k20Ph, "3 " + k20Cw}));
}

TEST(LoadGroupFiles, FirstStartCreatesBothFilesEmpty) {
    TempFolder folder;
    QsoGroups groups;
    EXPECT_TRUE(LoadGroupFiles(folder.path(), groups).messages.empty());
    EXPECT_TRUE(groups.single.empty());
    EXPECT_TRUE(groups.multiple.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_1.tnv"));
    EXPECT_EQ(std::filesystem::file_size(folder / "qsl_2.tnv"), 0u);
    // The caption keeps the plural even for one QSO.
    EXPECT_EQ(GroupCaption(GroupKind::Single, 0), "Single QSO on the QSL [0 QSOs]");
    EXPECT_EQ(GroupCaption(GroupKind::Multiple, 1), "Multiple QSOs on the QSL [1 QSOs]");
}

TEST(LoadGroupFiles, SortsTheSingleFileAndKeepsTheMultipleOrder) {
    TempFolder folder;
    // The input mixes a blank line with CR LF and LF ends, and the file below ends without any
    // line end. Blank lines are dropped and the unfinished last line still counts.
    folder.Write("qsl_1.tnv", k20Cw + "\r\n\r\n" + k80Cw + "\r\n" + k20Ph + "\n");
    folder.Write("qsl_2.tnv", k20Cw + "\r\n" + k80Cw + "\r\n\r\n" + k20Ph);
    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    EXPECT_EQ(groups.single.Lines(), (std::vector<std::string>{k80Cw, k20Ph, k20Cw}));
    EXPECT_EQ(groups.multiple.Lines(), (std::vector<std::string>{k20Cw, k80Cw, k20Ph}));
}

// Twenty lines for each of three bands, all with the same mode and call, interleaved and with
// their dates running backwards: each band's lines must keep their file order. Sixteen or
// fewer equal lines would not show a sort that does not keep it.
TEST(LoadGroupFiles, LinesWithEqualKeysKeepTheirFileOrder) {
    TempFolder folder;
    std::string file;
    std::map<std::string, std::vector<std::string>> byBand;
    for (int i = 0; i < 60; ++i) {
        const std::string band = i % 3 == 0 ? " 10M" : i % 3 == 1 ? " 20M" : " 80M";
        // Years run from 80 down to 61 as i goes from 0 to 59, so a sort that also looked at the
        // date would turn each band's lines around.
        const std::string year = std::to_string(80 - i / 3);
        const std::string line =
            band + " CW    " + year + "-01-01 Q1A             Line " + std::to_string(i);
        file += line + "\r\n";
        byBand[band].push_back(line);
    }
    folder.Write("qsl_1.tnv", file);
    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);

    // The bands are expected from 80M down to 10M, each with its lines in the order they were
    // written.
    std::vector<std::string> expected = byBand[" 80M"];
    expected.insert(expected.end(), byBand[" 20M"].begin(), byBand[" 20M"].end());
    expected.insert(expected.end(), byBand[" 10M"].begin(), byBand[" 10M"].end());
    EXPECT_EQ(groups.single.Lines(), expected);
}

TEST(LoadGroupFiles, KeepsEveryByteOfALine) {
    TempFolder folder;
    // Holds bytes above ASCII that are not valid UTF-8, and blanks around a tab at the end. Any
    // conversion or trimming on the way through memory would change them.
    const std::string odd = " 40M CW    08-01-01 \xC4\xD6\xFF           Caf\xE9  \t  ";
    folder.Write("qsl_1.tnv", odd + "\r\n");
    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    RewriteGroupFile(folder.path(), groups, GroupKind::Single);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), odd + "\r\n");
}

// A list saved with old Mac line ends (CR alone) holds as many QSOs as lines, never one.
TEST(LoadGroupFiles, EveryKindOfLineEndEndsALine) {
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        TempFolder folder;
        std::string single;
        for (int i = 0; i < 40; ++i) {
            single += (i % 2 == 0 ? k80Cw : k20Cw) + end;
        }
        folder.Write("qsl_1.tnv", single);
        // The last line has no line end, so it must be ended by the end of the file.
        folder.Write("qsl_2.tnv", k80Cw + end + k20Cw);
        QsoGroups groups;
        LoadGroupFiles(folder.path(), groups);
        EXPECT_EQ(groups.single.size(), 40u) << "line end " << end.size();
        EXPECT_EQ(groups.multiple.Lines(), (std::vector<QsoLine>{k80Cw, k20Cw}));
    }
}

TEST(LoadGroupFiles, AnUnorderableLineIsReportedAndKeptApart) {
    TempFolder folder;
    // The band field is blank, which leaves the line without a place in the sort order.
    const std::string bad = "     CW    08-01-01 K1BAD           Nowhere";
    folder.Write("qsl_1.tnv", k20Cw + "\r\n" + bad + "\r\n" + k80Cw + "\r\n");
    folder.Write("qsl_2.tnv", k20Ph + "\r\n");
    QsoGroups groups;
    LoadReport report = LoadGroupFiles(folder.path(), groups);
    ASSERT_EQ(report.messages.size(), 1u);
    // The message names the side file although loading does not create it; it appears with the
    // first rewrite.
    EXPECT_NE(report.messages[0].find("qsl_1_rejected.tnv"), std::string::npos);
    EXPECT_EQ(groups.single.Lines(), (std::vector<std::string>{k80Cw, k20Cw}));
    EXPECT_EQ(groups.multiple.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_rejected.tnv"));

    // The first rewrite keeps the line in the side file, the next one does not repeat it.
    RewriteGroupFile(folder.path(), groups, GroupKind::Single);
    RewriteGroupFile(folder.path(), groups, GroupKind::Single);
    EXPECT_EQ(folder.Read("qsl_1_rejected.tnv"), bad + "\r\n");
    // The rejected line has left the main file, which now holds the two good lines in sorted
    // order.
    EXPECT_EQ(folder.Read("qsl_1.tnv"), k80Cw + "\r\n" + k20Cw + "\r\n");
}

TEST(LoadGroupFiles, AFolderInPlaceOfAFileIsAFileError) {
    TempFolder folder;
    // A folder has the expected name, so the path exists but cannot be read as a list. This must
    // not pass for an empty list.
    std::filesystem::create_directory(folder / "qsl_2.tnv");
    QsoGroups groups;
    EXPECT_THROW(LoadGroupFiles(folder.path(), groups), FileError);
}

TEST(GroupWrites, AppendAddsAtTheEndAndTheNextLoadSorts) {
    TempFolder folder;
    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    // Memory and file are updated by separate calls and differ for now: memory holds 80M then 20M,
    // the file 20M then 80M. Loading again brings both to the same order.
    for (const auto& line : {k20Cw, k80Cw}) {
        InsertSingleSorted(groups.single, line);
        AppendGroupFile(folder.path(), GroupKind::Single, line);
    }
    EXPECT_EQ(folder.Read("qsl_1.tnv"), k20Cw + "\r\n" + k80Cw + "\r\n");
    QsoGroups again;
    LoadGroupFiles(folder.path(), again);
    EXPECT_EQ(again.single.Lines(), groups.single.Lines());
}

TEST(GroupWrites, ClearEmptiesBothGroupsAndFiles) {
    TempFolder folder;
    folder.Write("qsl_1.tnv", k20Cw + "\r\n");
    folder.Write("qsl_2.tnv", k80Cw + "\r\n");
    QsoGroups groups;
    LoadGroupFiles(folder.path(), groups);
    // Set by hand so that the check below shows ClearGroups resetting it along with the lists.
    groups.multipleOrderChanged = true;
    ClearGroups(folder.path(), groups);
    EXPECT_TRUE(groups.single.empty() && groups.multiple.empty());
    EXPECT_FALSE(groups.multipleOrderChanged);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    // Clearing empties the files but keeps them in the folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_2.tnv"));
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
}

// Counts the entries directly in the folder, hidden ones included, so a temporary file left by the
// writer, whose name starts with a dot, would raise the number.
size_t FilesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

// Every failing write leaves the stored list whole and no temporary file behind.
TEST(GroupWrites, AFailedWriteLeavesTheOldFileWhole) {
    // The two rounds block the write at different points. Renaming over a file needs write
    // permission on its folder, not on the file, so a read-only list in a writable folder is
    // refused only if the writer looks at the file itself.
    for (bool folderReadOnly : {false, true}) {
        TempFolder folder;
        folder.Write("qsl_1.tnv", k20Cw + "\r\n");
        folder.Write("qsl_2.tnv", "");
        QsoGroups groups;
        LoadGroupFiles(folder.path(), groups);
        InsertSingleSorted(groups.single, k80Cw);
        MakeReadOnly(folderReadOnly ? folder.path() : folder / "qsl_1.tnv");
        EXPECT_THROW(RewriteGroupFile(folder.path(), groups, GroupKind::Single), FileError);
        EXPECT_THROW(AppendGroupFile(folder.path(), GroupKind::Single, k80Cw), FileError);
        EXPECT_EQ(folder.Read("qsl_1.tnv"), k20Cw + "\r\n");
        // Just the two lists: the failed attempts left nothing beside them.
        EXPECT_EQ(FilesIn(folder.path()), 2u);
    }
}

// A child process with a small file size limit plays the full disk.
TEST(GroupWrites, AFullDiskLeavesTheOldFileWhole) {
    TempFolder folder;
    folder.Write("qsl_1.tnv", k20Cw + "\r\n");
    // The size limit holds for a whole process, so a child takes it and the parent stays free to
    // check the folder afterwards.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Must come before the write: by default, passing the limit raises SIGXFSZ, which would
        // kill the child before it could see a FileError.
        LetOversizedWritesFail();
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        QsoGroups groups;
        // At roughly 60 bytes a line, 1000 lines make about 60,000 bytes, far above the limit of
        // 4096.
        for (int i = 0; i < 1000; ++i) {
            groups.single.Append(k80Cw);
        }
        // The exit status tells the parent what happened: 0 means both writes were refused, 1 that
        // the rewrite went through, 2 that the append did.
        int status = 3;
        try {
            RewriteGroupFile(folder.path(), groups, GroupKind::Single);
            status = 1;
        } catch (const FileError&) {
            status = 0;
        }
        try {
            // 8000 bytes pass the limit on their own. Part of them could fit below 4096, so the
            // parent's comparison also shows that no partial line stays behind.
            AppendGroupFile(folder.path(), GroupKind::Single, std::string(8000, 'x'));
            status = 2;
        } catch (const FileError&) {
        }
        // Leaves without running destructors, since the child's copy of the TempFolder must not
        // clean up the folder that the parent still checks.
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Fails if a signal ended the child, in which case there is no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), k20Cw + "\r\n");
    EXPECT_EQ(FilesIn(folder.path()), 1u);
}

}  // namespace
}  // namespace quillmark
