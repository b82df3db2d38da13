/*
 * Checks the set of granted slots, the text file that keeps it between runs, and the messages
 * about input that was passed over. Slots are entered with Grant, written by WriteGrantedCredits
 * into a folder and read back by ReadGrantedCredits, which returns the good slots together with
 * one text about damaged lines. That text and the import report quote input from outside, so the
 * last two tests check that both stay short and show control characters escaped.
 */
#include <gtest/gtest.h>

#include "award/granted_credits.h"
#include "award/granted_credits_import.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

TEST(GrantedCredits, KeepsEachSlotOnceWhateverTheCase) {
    GrantedCredits credits;
    // Grant tells whether the slot is new, so the second call, with the same entity in other
    // letters, returns false and adds nothing. BandColumn and ModeColumn may return no column and
    // are dereferenced here, so the names must be ones that have an award column.
    EXPECT_TRUE(credits.Grant("Japan", *BandColumn("20M")));
    EXPECT_FALSE(credits.Grant("JAPAN", *BandColumn("20M")));
    EXPECT_TRUE(credits.Grant("Japan", kMixedColumn));
    EXPECT_TRUE(credits.Grant("Bouvet", *ModeColumn("CW")));
    EXPECT_EQ(credits.Count(), 3u);
    EXPECT_TRUE(credits.Has("japan", *BandColumn("20m")));
    EXPECT_FALSE(credits.Has("Japan", *ModeColumn("CW")));
    // HasAll needs every column of the QSO. Japan has Mixed, but not the others a 2 m satellite
    // QSO counts for.
    EXPECT_FALSE(credits.HasAll("Japan", ColumnsOfQso("2M", "SAT")));
    // Neither 60M nor the mode "XX" has a column, which leaves Mixed, and Japan has that.
    EXPECT_TRUE(credits.HasAll("Japan", ColumnsOfQso("60M", "XX")));
    EXPECT_EQ(credits.Slots(), (std::vector<GrantedSlot>{{"Bouvet", *ModeColumn("CW")},
                                                         {"Japan", kMixedColumn},
                                                         {"Japan", *BandColumn("20M")}}));
}

TEST(GrantedCredits, FileIsWrittenWholeAndReadBack) {
    test::TempFolder folder;
    EXPECT_TRUE(ReadGrantedCredits(folder.path()).credits.Empty());  // no file yet

    GrantedCredits credits;
    credits.Grant("Fed. Rep. of Germany", *ModeColumn("PHONE"));
    credits.Grant("Japan", *BandColumn("70CM"));
    WriteGrantedCredits(folder.path(), credits);
    // One slot per line, column first, each ended by CRLF. The reader splits such a line into
    // column and entity again.
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "PHONE,Fed. Rep. of Germany\r\n70CM,Japan\r\n");

    GrantedCreditsRead read = ReadGrantedCredits(folder.path());
    EXPECT_TRUE(read.damagedLines.empty());
    EXPECT_EQ(read.credits.Slots(), credits.Slots());

    // Writing an empty set replaces the file with an empty one; the earlier slots must not
    // survive.
    WriteGrantedCredits(folder.path(), GrantedCredits());
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "");
}

TEST(GrantedCredits, DamagedLinesAreSkippedWithAMessage) {
    test::TempFolder folder;
    folder.Write("granted_credits.tnv",
                 "20M,Japan\r\n"
                 "60M,Spain\r\n"
                 "no comma here\r\n"
                 "\r\n"
                 "CW,   \r\n"
                 "mixed,Bouvet\n");
    GrantedCreditsRead read = ReadGrantedCredits(folder.path());
    // The last line is accepted although its column is in lower case and it ends in a bare LF.
    EXPECT_EQ(read.credits.Slots(),
              (std::vector<GrantedSlot>{{"Bouvet", kMixedColumn}, {"Japan", *BandColumn("20M")}}));
    EXPECT_EQ(read.damagedLines,
              "3 lines of granted_credits.tnv skipped, not \"BAND or MODE,entity\":\n"
              "Line 2: \"60M,Spain\"\n"
              "Line 3: \"no comma here\"\n"
              "Line 5: \"CW,\"\n"
              "All of them stay in " +
                  (folder / "granted_credits.tnv").string() +
                  " until the next import of granted credits replaces it.");
}

// However many lines are damaged, and whatever they hold, the message stays a few short lines.
TEST(GrantedCredits, ManyDamagedLinesGiveOneShortMessage) {
    test::TempFolder folder;
    std::string damaged;
    for (int i = 0; i < 20000; ++i) {
        // Each line is longer than the message will quote and holds an escape character, so both
        // the cutting and the escaping are put to work.
        damaged += "bad\x1B[2J line " + std::to_string(i) + std::string(300, 'x') + "\r\n";
    }
    folder.Write("granted_credits.tnv", "20M,Japan\r\n" + damaged);
    GrantedCreditsRead read = ReadGrantedCredits(folder.path());
    EXPECT_EQ(read.credits.Count(), 1u);
    const std::string& text = read.damagedLines;
    EXPECT_LT(text.size(), 1000u) << text;
    // With start position 0, rfind can match at the very beginning only, so this checks how the
    // text starts.
    EXPECT_EQ(text.rfind("20000 lines of granted_credits.tnv skipped", 0), 0u) << text;
    EXPECT_NE(text.find("Line 2: \"bad\\x1B[2J line 0xxx"), std::string::npos) << text;
    EXPECT_NE(text.find("xxx...\"\nLine 3: "), std::string::npos) << text;
    EXPECT_NE(text.find("Line 6: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Line 7: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n...\nAll of them stay in "), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

// A log naming 80,000 made-up credits, some with control characters, gives a short report.
TEST(GrantedCredits, TheUnknownCreditReportNamesAFewEscaped) {
    GrantedImport import;
    import.records = 80000;
    import.unknown["DXCC_\x1B[2J"] = 2;
    // Adding 100000 gives every number six digits, so the map's text order is also the number
    // order. The name with the escape character sorts before them, as that character is lower than
    // "M".
    for (int i = 0; i < 80000; ++i) {
        import.unknown["DXCC_MADE_UP_" + std::to_string(100000 + i)] = 1;
    }
    const std::string report = GrantedImportReport(import);
    EXPECT_LT(report.size(), 500u) << report;
    // There are 80001 different names; five are shown, which leaves 79996. The number in brackets
    // is how often a name occurred.
    EXPECT_EQ(report,
              "0 granted slots from 0 of 80000 records.\nUnknown credits, not counted: "
              "DXCC_\\x1B[2J (2) DXCC_MADE_UP_100000 (1) DXCC_MADE_UP_100001 (1) "
              "DXCC_MADE_UP_100002 (1) DXCC_MADE_UP_100003 (1) and 79996 more, all named in the "
              "log's CREDIT_GRANTED fields");
    import.unknown.erase(std::next(import.unknown.begin()), std::prev(import.unknown.end()));
    // With everything between the first and last name erased, both remaining names fit and the
    // "and ... more" ending is gone.
    EXPECT_EQ(GrantedImportReport(import),
              "0 granted slots from 0 of 80000 records.\nUnknown credits, not counted: "
              "DXCC_\\x1B[2J (2) DXCC_MADE_UP_179999 (1)");
}

}  // namespace
}  // namespace quillmark
