/*
 * Checks how contact lines become sheet rows and how those rows are counted into pages of 25.
 * SheetRowOf cuts one line into fields, BuildSheetRows does so for two groups in a set order, and
 * RecordText and ShownRow cover the comma-separated form and what remains of a field after it. Row
 * and page numbers count from 1, while the row list is indexed from 0.
 */
#include "sheets/sheet_rows.h"

#include <gtest/gtest.h>

#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

using test::MakeQsoLine;

// The count is rows / 25 rounded up, but at least 1: 26 rows need 2 pages, and 0 rows still give
// one.
TEST(PageCount, CountsTheFilledPagesAndOnePageForNoRows) {
    struct Case {
        size_t rows;
        size_t pages;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{50, 2}, Case{51, 3},
                   Case{9999, 400}, Case{10000, 400}, Case{10001, 401}, Case{100000, 4000}}) {
        EXPECT_EQ(PageCount(c.rows), c.pages) << c.rows << " rows";
    }
}

// Equals (row - 1) / 25 + 1 in whole numbers, so row 25 closes page 1 and row 26 opens page 2.
TEST(PageCount, RowsStandOnTheirPage) {
    EXPECT_EQ(PageOfRow(1), 1u);
    EXPECT_EQ(PageOfRow(25), 1u);
    EXPECT_EQ(PageOfRow(26), 2u);
    EXPECT_EQ(PageOfRow(50), 2u);
    EXPECT_EQ(PageOfRow(51), 3u);
    EXPECT_EQ(PageOfRow(10000), 400u);
    EXPECT_EQ(PageOfRow(10001), 401u);
}

TEST(SheetRowOf, TakesTheTrimmedFieldsByColumn) {
    EXPECT_EQ(
        SheetRowOf(MakeQsoLine("160M", "PHONE", "VP2V/W1ABCDEFGH", "Fed. Rep. of Germany")),
        (SheetRow{"160M", "PHONE", "VP2V/W1ABCDEFGH", "08", "03", "05", "Fed. Rep. of Germany"}));
    // The line ends after the call, so the entity comes out empty while the fields before it are
    // still read.
    EXPECT_EQ(SheetRowOf("  6M CW    99-12-31 G3XYZ"),
              (SheetRow{"6M", "CW", "G3XYZ", "99", "12", "31", ""}));
    // Control characters count as blanks; a cut-off line gives empty fields.
    QsoLine withControls = MakeQsoLine("20M", "RTTY", "K1ABC", "Wales");
    // Going by the column layout of the line above, indexes 0 and 9 are padding beside the band
    // and the mode, so the tabs must be trimmed away like blanks.
    withControls[0] = '\t';
    withControls[9] = '\t';
    withControls += '\r';
    EXPECT_EQ(SheetRowOf(withControls),
              (SheetRow{"20M", "RTTY", "K1ABC", "08", "03", "05", "Wales"}));
    EXPECT_EQ(SheetRowOf(""), SheetRow{});
}

TEST(BuildSheetRows, SingleGroupFirstThenMultipleInTheirOrder) {
    QsoGroup single;
    QsoGroup multiple;
    for (size_t n = 1; n <= 20; ++n) {
        single.Append(MakeQsoLine("20M", "CW", "S" + std::to_string(n), "England"));
    }
    for (size_t n = 1; n <= 10; ++n) {
        multiple.Append(MakeQsoLine("40M", "SSB", "M" + std::to_string(n), "Wales"));
    }
    // Copies taken beforehand show that building the rows leaves both groups unchanged.
    const auto singleBefore = single.Lines();
    const auto multipleBefore = multiple.Lines();

    SheetRowList rows = BuildSheetRows(single, multiple);

    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].call, "S1");
    EXPECT_EQ(rows[19].call, "S20");
    EXPECT_EQ(rows[20].call, "M1");
    // Index 24 is row 25: 20 single rows and then the fifth of the multiple ones, so a page may
    // mix both groups.
    EXPECT_EQ(rows[24].call, "M5");  // row 25, the last of page 1
    EXPECT_EQ(PageOfRow(25), 1u);
    EXPECT_EQ(rows[29].call, "M10");
    EXPECT_EQ(single.Lines(), singleBefore);
    EXPECT_EQ(multiple.Lines(), multipleBefore);
    EXPECT_TRUE(BuildSheetRows(QsoGroup{}, QsoGroup{}).empty());
}

TEST(RecordText, SevenFieldsEachFollowedByAComma) {
    SheetRow row{"20M", "CW", "G3XYZ", "08", "03", "05", "England"};
    EXPECT_EQ(RecordText(row), "20M,CW,G3XYZ,08,03,05,England,");
    // Seven empty fields still give seven commas, so the last field is closed by one too.
    EXPECT_EQ(RecordText(SheetRow{}), ",,,,,,,");
    // The record text keeps a comma of the entity; the sheet cuts it when reading back.
    row.entity = "Korea, Republic of";
    EXPECT_EQ(RecordText(row), "20M,CW,G3XYZ,08,03,05,Korea, Republic of,");
}

TEST(ShownRow, EachFieldEndsAtItsFirstComma) {
    SheetRow row{"20M", "CW", "G3XYZ", "08", "03", "05", "Korea, Republic of"};
    EXPECT_EQ(ShownRow(row).entity, "Korea");
    EXPECT_EQ(ShownRow(row).call, "G3XYZ");
    // A comma in the call cuts the call only; the date and entity keep their places.
    row.call = "G3,XYZ";
    EXPECT_EQ(ShownRow(row), (SheetRow{"20M", "CW", "G3", "08", "03", "05", "Korea"}));
    // Date fields are also cut to two characters: "123" shows 12, "4," shows 4, and ",5" shows
    // nothing because its comma comes first.
    EXPECT_EQ(ShownRow(SheetRow{"20M", "CW", "K1", "123", "4,", ",5", "Wales"}),
              (SheetRow{"20M", "CW", "K1", "12", "4", "", "Wales"}));
}

TEST(SheetCallsignOf, RaisesOnlyTheLettersAToZ) {
    EXPECT_EQ(SheetCallsignOf("dl1abc/p"), "DL1ABC/P");
    EXPECT_EQ(SheetCallsignOf(""), "");
    // The byte \xe9 and the trailing blank must pass through unchanged. The z after the escape is
    // no hex digit, so it ends the escape; a letter from a to f there would be read as part of it.
    EXPECT_EQ(SheetCallsignOf("f5\xe9z "), "F5\xe9Z ");
}

}  // namespace
}  // namespace quillmark
