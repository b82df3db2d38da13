#include <gtest/gtest.h>

#include "award/granted_credits.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

TEST(GrantedCredits, KeepsEachSlotOnceWhateverTheCase) {
    GrantedCredits credits;
    EXPECT_TRUE(credits.Grant("Japan", *BandColumn("20M")));
    EXPECT_FALSE(credits.Grant("JAPAN", *BandColumn("20M")));
    EXPECT_TRUE(credits.Grant("Japan", kMixedColumn));
    EXPECT_TRUE(credits.Grant("Bouvet", *ModeColumn("CW")));
    EXPECT_EQ(credits.Count(), 3u);
    EXPECT_TRUE(credits.Has("japan", *BandColumn("20m")));
    EXPECT_FALSE(credits.Has("Japan", *ModeColumn("CW")));
    EXPECT_FALSE(credits.HasAll("Japan", ColumnsOfQso("2M", "SAT")));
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
    EXPECT_EQ(folder.Read("granted_credits.tnv"), "PHONE,Fed. Rep. of Germany\r\n70CM,Japan\r\n");

    GrantedCreditsRead read = ReadGrantedCredits(folder.path());
    EXPECT_TRUE(read.messages.empty());
    EXPECT_EQ(read.credits.Slots(), credits.Slots());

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
    EXPECT_EQ(read.credits.Slots(),
              (std::vector<GrantedSlot>{{"Bouvet", kMixedColumn}, {"Japan", *BandColumn("20M")}}));
    ASSERT_EQ(read.messages.size(), 3u);
    EXPECT_EQ(read.messages[0],
              "granted_credits.tnv, line 2: not a granted slot (\"BAND or MODE,entity\"), "
              "skipped: 60M,Spain");
    EXPECT_NE(read.messages[1].find("line 3"), std::string::npos);
    EXPECT_NE(read.messages[2].find("line 5"), std::string::npos);
}

}  // namespace
}  // namespace quillmark
