/*
 * Exercises the record of past applications, kept as tab-separated rows in applications.tnv with
 * one row for each QSO line. Each test works in its own temporary folder and fills the file
 * through RecordApplication or with raw text, then checks what ReadApplications returns or the
 * exact bytes on disk. A new application takes the highest readable number plus one, so the order
 * of record and remove calls decides the numbers expected. The parameterised test places one bad
 * line among good ones and checks that reading steps over it while rewriting preserves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "storage/applications_file.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

// The trailing blanks belong to the data: whole lines are compared, so a reader or writer that
// trimmed them would fail here.
const std::string kJapan = " 20M CW    08-01-02 JA1ABC          Japan                    ";
const std::string kSpain = " 15M PHONE 09-03-04 EA1AA           Spain                    ";
// A hand-edited list can hold a tab inside a line: it must come back byte for byte.
const std::string kWithTab = " 40M CW    10-05-06 K1\tX           United States            ";

// Gives three lines, two single and one multiple, so recording this adds three rows, the single
// ones first.
QsoGroups TwoLists() {
    QsoGroups groups;
    groups.single.Append(kJapan);
    groups.single.Append(kWithTab);
    groups.multiple.Append(kSpain);
    return groups;
}

TEST(ApplicationsFile, RecordKeepsEveryLineInSheetOrderWithItsListAndReadsItBack) {
    TempFolder folder;
    // The name goes in with a tab and a trailing blank and comes back as "January cards". A tab
    // left in it would end the name field early and shift the QSO line behind it.
    const Application first =
        RecordApplication(folder.path(), TwoLists(), {2026, 1, 5}, "January\tcards ");
    EXPECT_EQ(first.number, 1u);
    EXPECT_EQ(first.name, "January cards");
    QsoGroups later;
    later.single.Append(kSpain);
    EXPECT_EQ(RecordApplication(folder.path(), later, {2026, 3, 1}, "March").number, 2u);

    // The QSO line comes last, after four tabs, so the further tab inside kWithTab can be read as
    // part of the line and not as another separator. The empty multiple list of the second
    // application adds no row.
    EXPECT_EQ(folder.Read("applications.tnv"),
              "1\t2026-01-05\tsingle\tJanuary cards\t" + kJapan + "\r\n" +
                  "1\t2026-01-05\tsingle\tJanuary cards\t" + kWithTab + "\r\n" +
                  "1\t2026-01-05\tmultiple\tJanuary cards\t" + kSpain + "\r\n" +
                  "2\t2026-03-01\tsingle\tMarch\t" + kSpain + "\r\n");
    const ApplicationsRead read = ReadApplications(folder.path());
    EXPECT_TRUE(read.damagedLines.empty()) << read.damagedLines;
    ASSERT_EQ(read.applications.size(), 2u);
    const Application& back = read.applications[0];
    EXPECT_EQ(back.number, 1u);
    // The extra parentheses keep the macro from splitting the braced date at its commas.
    EXPECT_EQ(back.date, (CalendarDate{2026, 1, 5}));
    EXPECT_EQ(back.name, "January cards");
    ASSERT_EQ(back.qsos.size(), 3u);
    EXPECT_EQ(back.qsos[0].line, kJapan);
    EXPECT_EQ(back.qsos[1].line, kWithTab);
    EXPECT_EQ(back.qsos[2].line, kSpain);
    EXPECT_EQ(back.qsos[2].list, GroupKind::Multiple);
    EXPECT_EQ(read.applications[1].qsos.size(), 1u);
}

TEST(ApplicationsFile, RemoveTakesOneApplicationAndTheNextNumberFollowsTheHighest) {
    TempFolder folder;
    RecordApplication(folder.path(), TwoLists(), {2026, 1, 5}, "one");
    RecordApplication(folder.path(), TwoLists(), {2026, 2, 5}, "two");
    RecordApplication(folder.path(), TwoLists(), {2026, 3, 5}, "three");
    EXPECT_TRUE(RemoveApplication(folder.path(), 2));
    // The second removal finds no row with number 2 and reports that with false, not with an
    // exception.
    EXPECT_FALSE(RemoveApplication(folder.path(), 2));
    const std::vector<Application> left = ReadApplications(folder.path()).applications;
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].name, "one");
    EXPECT_EQ(left[1].name, "three");
    // Numbers 1 and 3 are left, so the next is 3 + 1 = 4. Counting the applications would give 2 +
    // 1 = 3, which is already taken.
    EXPECT_EQ(RecordApplication(folder.path(), TwoLists(), {2026, 4, 5}, "four").number, 4u);
}

// A file edited by hand may hold its applications in any order: they are read by number, and
// the next one follows the highest wherever it stands.
TEST(ApplicationsFile, NumbersOutOfOrderAreReadByNumberAndTheNextFollowsTheHighest) {
    TempFolder folder;
    folder.Write("applications.tnv", "5\t2026-05-05\tsingle\tMay\t" + kJapan + "\r\n" +
                                         "2\t2026-02-05\tsingle\tFebruary\t" + kSpain + "\r\n");
    const std::vector<Application> read = ReadApplications(folder.path()).applications;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].number, 2u);
    EXPECT_EQ(read[1].number, 5u);
    // The highest number, 5, stands on the first row; going by the last row would give 2 + 1 = 3.
    EXPECT_EQ(RecordApplication(folder.path(), TwoLists(), {2026, 6, 5}, "June").number, 6u);
}

// 999,999,999 is the highest number: after it no application can be recorded, and the file
// stays as it was.
TEST(ApplicationsFile, TheHighestNumberIsRecordedOnceThenRecordingIsRefused) {
    TempFolder folder;
    folder.Write("applications.tnv", "999999998\t2026-01-05\tsingle\tx\t" + kJapan + "\r\n");
    // 999,999,998 + 1 is exactly the limit and is still accepted.
    EXPECT_EQ(RecordApplication(folder.path(), TwoLists(), {2026, 2, 5}, "last").number,
              999'999'999u);
    const std::string full = folder.Read("applications.tnv");
    EXPECT_THROW(RecordApplication(folder.path(), TwoLists(), {2026, 3, 5}, "one more"), FileError);
    EXPECT_EQ(folder.Read("applications.tnv"), full);
}

TEST(ApplicationsFile, AMissingFileHoldsNoApplication) {
    TempFolder folder;
    const ApplicationsRead read = ReadApplications(folder.path());
    EXPECT_TRUE(read.applications.empty());
    EXPECT_TRUE(read.damagedLines.empty());
    // Removing from a file that does not exist is the same as not finding the number.
    EXPECT_FALSE(RemoveApplication(folder.path(), 1));
}

// The line has no line end of its own, as the test adds it; the description becomes the test's
// name through CaseName.
struct DamagedCase {
    const char* what;
    std::string line;
};

class DamagedApplicationLine : public ::testing::TestWithParam<DamagedCase> {};

// The damaged line stands third; the lines around it still count, it is named by its number,
// and a rewrite keeps it as it was.
TEST_P(DamagedApplicationLine, IsNamedByItsNumberTheRestIsReadAndARewriteKeepsIt) {
    TempFolder folder;
    const std::string good = "1\t2026-01-05\tsingle\tJanuary\t" + kJapan + "\r\n";
    folder.Write("applications.tnv", good + good + GetParam().line + "\r\n" +
                                         "2\t2026-02-05\tmultiple\tFebruary\t" + kSpain + "\r\n");
    const ApplicationsRead read = ReadApplications(folder.path());
    ASSERT_EQ(read.applications.size(), 2u);
    EXPECT_EQ(read.applications[0].qsos.size(), 2u);
    EXPECT_EQ(read.applications[1].qsos.size(), 1u);
    EXPECT_NE(read.damagedLines.find("1 line of applications.tnv skipped:\nLine 3: "),
              std::string::npos)
        << read.damagedLines;

    RecordApplication(folder.path(), TwoLists(), {2026, 3, 1}, "March");
    // Searching with a line end on both sides proves that the damaged text still stands as a whole
    // line, not as part of another.
    EXPECT_NE(folder.Read("applications.tnv").find("\r\n" + GetParam().line + "\r\n"),
              std::string::npos);
    // The highest good number is 2, so March gets 3. Damaged rows that carry 3 or 1000000000 do
    // not count towards it.
    EXPECT_EQ(ReadApplications(folder.path()).applications.back().number, 3u);
}

// Each line breaks one rule. February 30 has the form of a date but is not in the calendar, and
// 1000000000 is one above the highest number. The two lines numbered 1 are well formed alone and
// clash only with the date or name that the good lines gave application 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedApplicationLine,
    ::testing::Values(DamagedCase{"no tabs", "just some text"},
                      DamagedCase{"number zero", "0\t2026-01-05\tsingle\tx\t" + kJapan},
                      DamagedCase{"no number", "one\t2026-01-05\tsingle\tx\t" + kJapan},
                      DamagedCase{"no calendar date", "3\t2026-02-30\tsingle\tx\t" + kJapan},
                      DamagedCase{"unknown list", "3\t2026-01-05\tdouble\tx\t" + kJapan},
                      DamagedCase{"no QSO line", "3\t2026-01-05\tsingle\tx\t"},
                      DamagedCase{"another date than its application",
                                  "1\t2026-01-06\tsingle\tJanuary\t" + kJapan},
                      DamagedCase{"another name than its application",
                                  "1\t2026-01-05\tsingle\tFebruary\t" + kJapan},
                      DamagedCase{"a number of ten digits",
                                  "1000000000\t2026-01-05\tsingle\tx\t" + kJapan}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(ApplicationsFile, ManyDamagedLinesMakeOneShortMessage) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "damaged " + std::to_string(i) + "\r\n";
    }
    folder.Write("applications.tnv", text);
    const std::string message = ReadApplications(folder.path()).damagedLines;
    // The heading counts all 1000 lines, but only the first five are listed, which keeps the
    // message short however damaged the file is.
    EXPECT_NE(message.find("1000 lines of applications.tnv skipped:"), std::string::npos);
    EXPECT_NE(message.find("Line 5: "), std::string::npos);
    EXPECT_EQ(message.find("Line 6: "), std::string::npos);
    EXPECT_LT(message.size(), 1000u);
}

}  // namespace
}  // namespace quillmark
