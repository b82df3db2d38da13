/*
 * Checks the text form of the record sheet line by line, from single rows and rules up to whole
 * sheets. A page is 21 header lines followed by 25 places of two lines each, a row or filler and
 * the rule below it, which makes 71 lines. RenderSheetText joins the pages with one empty line
 * between them, while RenderSheetPages and ForEachSheetPage give each page by itself. ExpectedPage
 * rebuilds a page from the header, row and rule functions, so the sheet tests rest on the tests of
 * those parts.
 */
#include "sheets/text_sheet.h"

#include <gtest/gtest.h>

#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

using test::MakeRows;
using test::NumberedCall;

// The columns (1-based) of the bars or plus signs of every table line below the head's first
// two lines.
constexpr size_t kBarColumns[] = {1, 7, 22, 27, 32, 37, 43, 49, 74};

void ExpectTableLine(const std::string& line) {
    // The length has to be asserted first because the loop reads up to column 74. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(line.size(), 74u) << line;
    for (size_t column : kBarColumns) {
        char c = line[column - 1];
        EXPECT_TRUE(c == '|' || c == '+') << "column " << column << " of " << line;
    }
}

// The end of a line as long as the expected text, so a mismatch shows both.
std::string EndOf(const std::string& line, std::string_view expected) {
    // A line shorter than the expected text is returned whole; otherwise the unsigned subtraction
    // would wrap and substr would throw.
    return line.size() < expected.size() ? line : line.substr(line.size() - expected.size());
}

// Where "Page" begins (1-based) on the callsign line.
size_t PageColumn(const std::string& callsignLine) {
    // rfind gives the 0-based index of the blank before the word: one step leads to the P and one
    // more to 1-based counting. With an empty callsign the blank is at index 52, so the column is
    // 54.
    return callsignLine.rfind(" Page ") + 2;
}

TEST(RenderPageHeader, TitleNoteAndTableHeadStandAsTheFormHasThem) {
    const auto header = RenderPageHeader("W1AW", 2, 3);
    // Asserted before the indexing below, which reads up to header[20].
    ASSERT_EQ(header.size(), kPageHeaderLines);
    EXPECT_EQ(header[0], std::string(31, ' ') + "DXCC Record Sheet");
    EXPECT_EQ(header[0].size(), 48u);
    EXPECT_EQ(header[1], std::string(10, ' ') + "W1AW" + std::string(42, ' ') + " Page 2 of 3");
    EXPECT_EQ(header[2], "   " + std::string(25, '-'));
    EXPECT_EQ(header[3], "         Your callsign");
    EXPECT_EQ(header[4], "");
    // The ARRL note as the form words it, double blanks included.
    const std::vector<std::string> note = {
        "Note:   Cards may be submitted directly to ARRL or checked by a DXCC Card",
        "Checker. If  cards are sent direct to  ARRL, it is not  necessary to fill",
        "out this form. This  form must be  completed if a Card Checker checks the",
        "application. In  either case, the cards or listed  credits must be sorted",
        "first by band  then by mode.  If you fill out the form, supply all infor-",
        "mation as requested. Be sure to use the Entity name, not just the prefix.",
        "Cards indicating multiple contacts must be placed together. If cards with",
        "multiple credits are submitted direct to ARRL, a notation must be made on",
        "each card indicating which credits are to be entered. If no indication is",
        "made on a card, all credits will be entered into your record.",
    };
    EXPECT_EQ(std::vector<std::string>(header.begin() + 5, header.begin() + 15), note);
    EXPECT_EQ(header[15], "");
    EXPECT_EQ(header[16], "");
    EXPECT_EQ(header[17],
              "+------------------------------------------------------------------------+");
    EXPECT_EQ(header[18],
              "|     |    Call      |    QSO Date  |Band |Mode |          Entity        |");
    EXPECT_EQ(header[18].size(), 74u);
    ExpectTableLine(header[19]);
    EXPECT_EQ(header[20], std::string(kBorderRule));
}

TEST(RenderPageHeader, PageWordFollowsTheCallsignUpToColumn67) {
    struct Case {
        size_t length;
        size_t pageColumn;
        size_t shown;
    };
    // The word starts in column 54 + length until it reaches 67, at length 13. From there a longer
    // callsign uses up the gap instead, until 55 characters fill columns 11 to 65 and the rest is
    // cut.
    for (Case c : {Case{0, 54, 0}, Case{1, 55, 1}, Case{13, 67, 13}, Case{14, 67, 14},
                   Case{15, 67, 15}, Case{55, 67, 55}, Case{60, 67, 55}}) {
        std::string callsign;
        // Changing letters make a shifted or wrongly cut callsign visible, which a run of one
        // letter would hide.
        for (size_t i = 0; i < c.length; ++i) {
            callsign += static_cast<char>('A' + i % 26);
        }
        const std::string line = RenderPageHeader(callsign, 1, 1)[1];
        EXPECT_EQ(PageColumn(line), c.pageColumn) << c.length;
        EXPECT_EQ(line.substr(10, c.shown), callsign.substr(0, c.shown));
        EXPECT_EQ(EndOf(line, " Page 1 of 1"), " Page 1 of 1");
    }
    EXPECT_EQ(RenderPageHeader("", 1, 1)[1], std::string(52, ' ') + " Page 1 of 1");
    // For five characters the blank before Page is at index 10 + 5 + 42 = 57, so the word starts
    // at 58 and a longer page text extends to the right.
    EXPECT_EQ(RenderPageHeader("K1ABC", 4000, 4000)[1].substr(58), "Page 4000 of 4000");
}

// The date is shown as day, month, year although the row holds year, month, day. The band is
// aligned to the right with a blank after it, so 6M is shown as "  6M ".
TEST(RenderRowLine, PutsEachFieldInItsColumns) {
    SheetRow row{"160M", "PHONE", "VP2V/W1ABC", "08", "03", "05", "British Virgin Islands"};
    EXPECT_EQ(RenderRowLine(7, row),
              "|   7 | VP2V/W1ABC   | 05 | 03 | 08 |160M |PHONE|British Virgin Islands  |");
    row = SheetRow{"6M", "CW", "G3XYZ", "99", "12", "31", "England"};
    EXPECT_EQ(RenderRowLine(1234, row),
              "|1234 | G3XYZ        | 31 | 12 | 99 |  6M |CW   |England                 |");
}

TEST(RenderRowLine, CutsLongFieldsAndKeepsEveryBarInPlace) {
    // The shown values are written without padding, and the checks add it. They must not exceed 4,
    // 13 and 24 characters, or the subtraction for the filling blanks would wrap.
    struct Case {
        size_t number;
        std::string call;
        std::string entity;
        std::string numberShown;
        std::string callShown;
        std::string entityShown;
    };
    const std::string entity25 = "Heard and McDonald Island";  // 25 characters
    // A number keeps its last four digits, so 10000 shows 0000 and 12345 shows 2345. An entity
    // ends at its first comma, or after 24 characters if none comes earlier.
    for (const Case& c : {
             Case{1, "", "", "   1", "", ""},
             Case{9999, "K1ABCDEFGHIJK", "Wales", "9999", "K1ABCDEFGHIJK", "Wales"},
             Case{10000, "K1ABCDEFGHIJKL", entity25, "0000", "K1ABCDEFGHIJK",
                  entity25.substr(0, 24)},
             Case{12345, "VP2V/W1ABCDEFGH", "Korea, Republic of", "2345", "VP2V/W1ABCDEF", "Korea"},
             Case{100001, "W1AW", "Trinidad,", "0001", "W1AW", "Trinidad"},
         }) {
        SheetRow row{"20M", "CW", c.call, "08", "03", "05", c.entity};
        const std::string line = RenderRowLine(c.number, row);
        ExpectTableLine(line);
        EXPECT_EQ(line.substr(1, 4), c.numberShown);
        EXPECT_EQ(line.substr(8, 13), c.callShown + std::string(13 - c.callShown.size(), ' '));
        EXPECT_EQ(line.substr(49, 24), c.entityShown + std::string(24 - c.entityShown.size(), ' '));
    }
    // Short or empty fields are filled out; none shifts a bar.
    ExpectTableLine(RenderRowLine(3, SheetRow{}));
    ExpectTableLine(RenderRowLine(3, SheetRow{"2M", "FM", "K1", "8", "3", "5", "X"}));
}

// The places count through the whole sheet, so 50, the last place of page 2, gets a border just as
// 25 does.
TEST(RenderRule, BorderUnderEvery25thPlace) {
    EXPECT_EQ(RenderRule(1), kInnerRule);
    EXPECT_EQ(RenderRule(24), kInnerRule);
    EXPECT_EQ(RenderRule(25), kBorderRule);
    EXPECT_EQ(RenderRule(26), kInnerRule);
    EXPECT_EQ(RenderRule(50), kBorderRule);
    for (std::string_view line : {kInnerRule, kBorderRule, kFillerRow}) {
        ExpectTableLine(std::string(line));
    }
}

// The lines of one complete page: header of page k of m, then rows first.. and fillers.
std::vector<std::string> ExpectedPage(const SheetRowList& rows, size_t page, size_t pageCount,
                                      const std::string& callsign) {
    auto lines = RenderPageHeader(callsign, page, pageCount);
    // The place runs on from page to page: page 2 covers 26 to 50. It serves both as the number
    // shown and, less 1, as the index into rows, and places past the last row become fillers.
    for (size_t place = (page - 1) * 25 + 1; place <= page * 25; ++place) {
        lines.push_back(place <= rows.size() ? RenderRowLine(place, rows[place - 1])
                                             : std::string(kFillerRow));
        lines.emplace_back(RenderRule(place));
    }
    return lines;
}

TEST(RenderSheetText, PagesOfRowsAndFillersPartedByOneEmptyLine) {
    // The counts lie on and around the page limits; 137 rows give 6 pages, the last with 12 rows
    // and 13 fillers.
    for (size_t rowCount : {1u, 24u, 25u, 26u, 50u, 51u, 137u}) {
        const SheetRowList rows = MakeRows(rowCount);
        const size_t pageCount = PageCount(rowCount);
        std::vector<std::string> expected;
        for (size_t page = 1; page <= pageCount; ++page) {
            if (page > 1) {
                expected.emplace_back();
            }
            auto lines = ExpectedPage(rows, page, pageCount, "W1AW");
            expected.insert(expected.end(), lines.begin(), lines.end());
        }
        const auto text = RenderSheetText(rows, "W1AW");
        EXPECT_EQ(text, expected) << rowCount << " rows";
        // Each page has 71 lines and each gap between pages one more: 6 pages give 6 * 71 + 5 =
        // 431.
        EXPECT_EQ(text.size(), pageCount * 71 + pageCount - 1);
        EXPECT_EQ(text.back(), kBorderRule);
    }
}

TEST(RenderSheetText, EdgeCountsOfRows) {
    // One row: row 1 with an inner rule, then 24 filler places.
    auto text = RenderSheetText(MakeRows(1), "");
    ASSERT_EQ(text.size(), 71u);
    EXPECT_EQ(text[1], std::string(52, ' ') + " Page 1 of 1");
    EXPECT_EQ(text[21].substr(0, 16), "|   1 | K1      ");
    EXPECT_EQ(text[22], kInnerRule);
    EXPECT_EQ(text[23], kFillerRow);
    // Place p stands at index 21 + 2 * (p - 1), so index 69 is place 25, the last on the page.
    EXPECT_EQ(text[69], kFillerRow);

    // 25 rows end with row 25 and the border rule: no filler, no further header.
    text = RenderSheetText(MakeRows(25), "W1AW");
    ASSERT_EQ(text.size(), 71u);
    EXPECT_EQ(text[69].substr(0, 16), "|  25 | K25     ");

    // 26 rows: both pages count 2; page 2 holds row 26 and fillers in places 27 to 50.
    text = RenderSheetText(MakeRows(26), "W1AW");
    // Two pages of 71 lines and the empty line between them make 143. Page 2 starts at index 72,
    // so its first row is at 72 + 21 = 93.
    ASSERT_EQ(text.size(), 143u);
    EXPECT_EQ(EndOf(text[1], " Page 1 of 2"), " Page 1 of 2");
    EXPECT_EQ(text[70], kBorderRule);
    EXPECT_EQ(text[71], "");
    EXPECT_EQ(text[72], RenderPageHeader("W1AW", 2, 2)[0]);
    EXPECT_EQ(EndOf(text[73], " Page 2 of 2"), " Page 2 of 2");
    EXPECT_EQ(text[93].substr(0, 16), "|  26 | K26     ");
    EXPECT_EQ(text[95], kFillerRow);
}

TEST(RenderSheetText, RowNumbersPastNineThousandNineHundredNinetyNine) {
    const auto rows = MakeRows(10001);
    const auto text = RenderSheetText(rows, "W1AW");
    ASSERT_EQ(text.size(), 401u * 72 - 1);
    // Row 10000 ends page 400; row 10001 begins page 401 of 401.
    const size_t page401 = 400 * 72;
    EXPECT_EQ(text[page401 - 3].substr(0, 7), "|0000 |");
    EXPECT_EQ(text[page401 - 2], kBorderRule);
    EXPECT_EQ(EndOf(text[page401 + 1], " Page 401 of 401"), " Page 401 of 401");
    EXPECT_EQ(text[page401 + 21], RenderRowLine(10001, rows.back()));
    EXPECT_EQ(text[page401 + 21].substr(0, 7), "|0001 |");
}

TEST(RenderSheetPages, SameLinesAsTheContinuousTextOnePagePerText) {
    for (size_t rowCount : {1u, 25u, 26u, 50u, 51u, 260u}) {
        const SheetRowList rows = MakeRows(rowCount);
        const auto pages = RenderSheetPages(rows, "DL1ABC");
        ASSERT_EQ(pages.size(), PageCount(rowCount));
        std::vector<std::string> joined;
        for (const auto& page : pages) {
            EXPECT_EQ(page.size(), kTextPageLines);
            EXPECT_EQ(page.back(), kBorderRule);  // no empty line at a page's end
            // A page always has lines, so joined is empty only before the first page; the
            // separator thus goes between pages and never in front.
            if (!joined.empty()) {
                joined.emplace_back();
            }
            joined.insert(joined.end(), page.begin(), page.end());
        }
        EXPECT_EQ(joined, RenderSheetText(rows, "DL1ABC")) << rowCount << " rows";
    }
}

TEST(ForEachSheetPage, HandsOverEachPageWithItsNumber) {
    std::vector<size_t> seen;
    ForEachSheetPage(MakeRows(60), "W1AW",
                     [&](size_t page, size_t pageCount, std::vector<std::string>&& lines) {
                         EXPECT_EQ(pageCount, 3u);
                         EXPECT_EQ(lines.size(), kTextPageLines);
                         // Only the first seven characters, the number between its bars, are
                         // compared, so an empty row is enough for the expected side. Page 3 must
                         // begin with row 51.
                         EXPECT_EQ(lines[21].substr(0, 7),
                                   RenderRowLine((page - 1) * 25 + 1, SheetRow{}).substr(0, 7));
                         seen.push_back(page);
                     });
    // Also proves that the callback ran, since its own checks would otherwise pass unnoticed.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3}));
}

// Here the text sheet differs from the printed one, whose single page for no rows has an empty
// table without dashes.
TEST(RenderSheetText, NoRowsStillShowOnePageOfFillers) {
    const auto pages = RenderSheetPages({}, "W1AW");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), kTextPageLines);
    EXPECT_EQ(pages[0][21], kFillerRow);
    EXPECT_EQ(RenderSheetText({}, "W1AW"), pages[0]);
}

// The last line gets its CR LF as well, and an empty list gives no bytes at all.
TEST(JoinSheetLines, EveryLineEndsWithCrLf) {
    EXPECT_EQ(JoinSheetLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinSheetLines({}), "");
}

}  // namespace
}  // namespace quillmark
