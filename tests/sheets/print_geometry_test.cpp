/*
 * Compares the drawing steps of the printed record sheet, and the scale arithmetic behind them,
 * with coordinates written out by hand. Texts and Lines reduce a step list to its placed texts and
 * its segments, so a test can compare whole lists and catch a change of order as well as of
 * position. ContentOf sums up a finished page by counting its row cells and dashes. Scale 100 is
 * the reference at which form positions come out unchanged. Row and filler steps set no font of
 * their own, so on a page they rely on the header steps drawn before them.
 */
#include "sheets/print_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "sheets/text_sheet.h"

namespace quillmark {
namespace {

// A text as drawn: the font step in effect, the text and its top-left corner.
struct PlacedText {
    // Stays 0 when no SetFont step came before the text, as with row steps taken without a page
    // header.
    int font;
    std::string text;
    int x;
    int y;

    // Lets whole vectors of placed texts be compared with one EXPECT_EQ.
    bool operator==(const PlacedText&) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// PlacedText. Without it a failed comparison would not show the fields in readable form.
void PrintTo(const PlacedText& t, std::ostream* os) {
    *os << "{font " << t.font << ", \"" << t.text << "\", " << t.x << ", " << t.y << "}";
}

std::vector<PlacedText> Texts(const DrawSteps& steps) {
    std::vector<PlacedText> texts;
    int font = 0;
    // A SetFont step holds for every text after it until the next SetFont, so the steps must be
    // read in drawing order with the font carried along.
    for (const DrawStep& step : steps) {
        if (step.kind == DrawStep::Kind::SetFont) {
            font = step.font.step;
        } else if (step.kind == DrawStep::Kind::Text) {
            texts.push_back({font, step.text, step.x, step.y});
        }
    }
    return texts;
}

using Segment = std::tuple<int, int, int, int>;

// Keeps the drawing order and passes over font and text steps, so an index into the result counts
// lines only.
std::vector<Segment> Lines(const DrawSteps& steps) {
    std::vector<Segment> lines;
    for (const DrawStep& step : steps) {
        if (step.kind == DrawStep::Kind::Line) {
            lines.emplace_back(step.x, step.y, step.x2, step.y2);
        }
    }
    return lines;
}

// The three date strings are year, month and day, so this row prints 07, 03, 26 under the heads
// DD, MM, YY.
SheetRow Row(std::string call, std::string entity = "Germany") {
    return SheetRow{"20M", "CW", std::move(call), "26", "03", "07", std::move(entity)};
}

// The calls run K1AA, K2AA and so on, counted from 1 like the row numbers. A count of 0 gives an
// empty list, which the page tests use for the empty sheet.
SheetRowList Rows(int count) {
    SheetRowList rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(Row("K" + std::to_string(i) + "AA"));
    }
    return rows;
}

// The expected values follow width * 100 / 2398 in whole numbers. 2421 gives 100.96 and stays at
// 100, while 2422 gives just over 101. A width of 23 is still accepted although its scale comes
// out as 0.
TEST(PrintScaleTest, FollowsThePrintableWidthDroppingTheRemainder) {
    EXPECT_EQ(PrintScale(2398), 100);
    EXPECT_EQ(PrintScale(2421), 100);
    EXPECT_EQ(PrintScale(2422), 101);
    EXPECT_EQ(PrintScale(4796), 200);
    EXPECT_EQ(PrintScale(4795), 199);
    EXPECT_EQ(PrintScale(23), 0);
    EXPECT_EQ(PrintScale(kMaxPrintableWidth), 41701);
}

// Both functions must agree on the range: where IsUsablePrintableWidth answers false, PrintScale
// throws. The upper limit itself is still valid, as the test above shows; the first width beyond
// it is not.
TEST(PrintScaleTest, RefusesWidthsNoPrinterGives) {
    for (int width : {0, -1, -2398, kMaxPrintableWidth + 1}) {
        EXPECT_FALSE(IsUsablePrintableWidth(width)) << width;
        EXPECT_THROW(PrintScale(width), std::out_of_range) << width;
    }
}

// The scale is the first argument and the form position the second. At scale 101 the table bottom
// 3132 becomes 316332 / 100 = 3163, and row 25 at 740 + 93 * 25 = 3065 becomes 309565 / 100 =
// 3095.
TEST(PrintDeviceTest, MultipliesBeforeDividing) {
    EXPECT_EQ(PrintDevice(100, 3132), 3132);
    EXPECT_EQ(PrintDevice(200, 3132), 6264);
    // 101 * 993 / 100 = 1002.93: one division at the end drops the fraction once.
    EXPECT_EQ(PrintDevice(101, 993), 1002);
    EXPECT_EQ(PrintDevice(101, 3132), 3163);
    // Scaling the step (93 * 101 / 100 = 93) first would put row 25 at 3065, not 3095.
    EXPECT_EQ(PrintDevice(101, 740 + 93 * 25), 3095);
}

// Steps count from 1, and the two neighbours of the valid range, 0 and 7, must throw. Steps 1 and
// 2 share 14 points and steps 3 and 5 share 12, so only the weight tells them apart in this table.
TEST(PrintFontTest, SixStepsInPointsWithTheirFaces) {
    const std::vector<std::tuple<int, int, bool>> expected = {{1, 14, false}, {2, 14, true},
                                                              {3, 12, true},  {4, 8, false},
                                                              {5, 12, false}, {6, 10, false}};
    for (const auto& [step, points, bold] : expected) {
        const PrintFont& font = PrintFontStep(step);
        EXPECT_EQ(font.step, step);
        EXPECT_EQ(font.points, points) << step;
        EXPECT_EQ(font.bold, bold) << step;
    }
    // The family is compared with its letter case, so the names of steps 1 and 4 count as
    // different strings.
    EXPECT_EQ(PrintFontStep(1).family, "courier new");
    EXPECT_EQ(PrintFontStep(4).family, "Courier New");
    EXPECT_THROW(PrintFontStep(0), std::out_of_range);
    EXPECT_THROW(PrintFontStep(7), std::out_of_range);
}

// The printed ARRL note as the form words it, double blanks included.
const std::string kNote[8] = {
    "Note:  Cards may  be submitted directly to ARRL or checked  by a DXCC Card Checker. If  "
    "cards are sent",
    "direct to ARRL, it is not  necessary  to fill out  this form. This form  must be  completed  "
    "if a Card",
    "Checker checks the application. In either case, the cards or listed  credits  must be sorted  "
    "first by",
    "band then by mode. If you fill out the form, supply all information  as requested. Be sure  "
    "to use the",
    "Entity name, not just the prefix. Cards indicating multiple contacts must be placed together. "
    "If cards",
    "with  multiple credits are  submitted direct to ARRL, a notation must be  made on each card "
    "indicating",
    "which credits are to be entered. If no  indication is made on a card, all credits will be "
    "entered into",
    "your record.",
};

// The list also pins the drawing order. Other tests depend on it when they pick the callsign at
// index 1 and the page text at index 2.
TEST(PrintedHeaderTest, TextsFontsAndPlacesAtScale100) {
    const std::vector<PlacedText> expected = {
        {1, "DXCC Record Sheet", 900, 150},
        {2, "W1AW", 300, 240},
        {3, "Page 2 of 3", 1800, 240},
        {4, "Your Callsign", 280, 320},
        {4, kNote[0], 200, 385},
        {4, kNote[1], 200, 420},
        {4, kNote[2], 200, 455},
        {4, kNote[3], 200, 490},
        {4, kNote[4], 200, 525},
        {4, kNote[5], 200, 560},
        {4, kNote[6], 200, 595},
        {4, kNote[7], 200, 630},
        {5, "Call", 480, 710},
        {5, "Band", 1220, 710},
        {5, "Mode", 1385, 710},
        {5, "Entity", 1700, 710},
        {6, "QSO Date", 900, 690},
        {6, "DD", 830, 750},
        {6, "MM", 970, 750},
        {6, "YY", 1110, 750},
    };
    EXPECT_EQ(Texts(PrintedHeaderSteps(100, "W1AW", 2, 3)), expected);
}

TEST(PrintedHeaderTest, NoteLinesKeepTheirDoubleBlanks) {
    // The first seven lines have 102 characters each, blanks counted, so a double blank that
    // collapses shows up as a shorter line. The eighth line is the short end of the note and stays
    // out of the loop.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(kPrintedNoteLines[i].size(), 102u) << i;
    }
    EXPECT_EQ(kPrintedNoteLines[0].substr(0, 20), "Note:  Cards may  be");
    EXPECT_EQ(kPrintedNoteLines[5].substr(0, 6), "with  ");
}

TEST(PrintedHeaderTest, TheCallsignLineComesBetweenPageTextAndCaption) {
    const DrawSteps steps = PrintedHeaderSteps(100, "W1AW", 1, 1);
    // Compares whole steps. A step that is not in the list gets the index steps.size(), which is
    // why the line's own index is asserted before its neighbours are compared with it.
    auto at = [&](const DrawStep& wanted) {
        return std::find(steps.begin(), steps.end(), wanted) - steps.begin();
    };
    const auto line = at(DrawStep::Line(200, 310, 650, 310));
    ASSERT_LT(line, static_cast<std::ptrdiff_t>(steps.size()));
    EXPECT_EQ(at(DrawStep::Text(1800, 240, "Page 1 of 1")) + 1, line);
    EXPECT_EQ(at(DrawStep::SetFont(4)), line + 1);
}

TEST(PrintedHeaderTest, TableLinesInTheirOrder) {
    // The verticals at 920 and 1060 start at 740 instead of 680 because the QSO Date head stands
    // undivided above the three columns DD, MM and YY.
    std::vector<Segment> expected = {
        {200, 680, 2200, 680},   {780, 740, 1200, 740},   {200, 800, 2200, 800},
        {200, 3132, 2200, 3132}, {200, 680, 200, 3132},   {380, 680, 380, 3132},
        {780, 680, 780, 3132},   {920, 740, 920, 3132},   {1060, 740, 1060, 3132},
        {1200, 680, 1200, 3132}, {1360, 680, 1360, 3132}, {1520, 680, 1520, 3132},
        {2200, 680, 2200, 3132},
    };
    // The row lines lie 93 apart from 900 on, so i = 24 gives 900 + 2232 = 3132. The table bottom
    // is therefore expected twice, once among the frame lines and once as the last row line.
    for (int i = 0; i < 25; ++i) {
        expected.emplace_back(200, 900 + 93 * i, 2200, 900 + 93 * i);
    }
    // The first segment is the line under the callsign and not part of the table. It accounts for
    // the extra 1 in the size, is checked alone and is then erased so that the rest matches the
    // table list.
    std::vector<Segment> lines = Lines(PrintedHeaderSteps(100, "", 1, 1));
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(lines.front(), Segment(200, 310, 650, 310));
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expected);
    // The last of the 25 row lines falls on the bottom of the table.
    EXPECT_EQ(lines.back(), Segment(200, 3132, 2200, 3132));
    // Lines come after every text of the header.
    const DrawSteps steps = PrintedHeaderSteps(100, "", 1, 1);
    EXPECT_EQ(steps.back().kind, DrawStep::Kind::Line);
    EXPECT_EQ(Texts(steps).back().text, "YY");
}

// Font sizes are in points and must not grow with the scale: at 200 the title moves from 900, 150
// to 1800, 300 but stays at 14 points.
TEST(PrintedHeaderTest, ScaleMovesPositionsButNotFontSizes) {
    const DrawSteps steps = PrintedHeaderSteps(200, "W1AW", 1, 1);
    const std::vector<Segment> lines = Lines(steps);
    EXPECT_EQ(lines[1], Segment(400, 1360, 4400, 1360));  // the table top, twice 200..2200
    EXPECT_EQ(lines.back(), Segment(400, 6264, 4400, 6264));
    EXPECT_EQ(Texts(steps).front(), (PlacedText{1, "DXCC Record Sheet", 1800, 300}));
    EXPECT_EQ(steps.front(), DrawStep::SetFont(1));
    EXPECT_EQ(steps.front().font.points, 14);

    // An odd scale drops each position's remainder on its own.
    const std::vector<Segment> odd = Lines(PrintedHeaderSteps(101, "", 1, 1));
    // Index 15 comes after the callsign line, 13 frame and column lines and the first row line.
    // 993 * 101 / 100 is 1002.93 and is cut to 1002.
    EXPECT_EQ(odd[15], Segment(202, 1002, 2222, 1002));  // the second row line, Y = 993
    EXPECT_EQ(odd.back(), Segment(202, 3163, 2222, 3163));
}

// Unlike the text sheet, which shows at most 55 characters of a callsign, the printed header draws
// all 70.
TEST(PrintedHeaderTest, TheCallsignIsNeverCut) {
    const std::string longCall(70, 'X');
    const std::vector<PlacedText> texts = Texts(PrintedHeaderSteps(100, longCall, 1, 1));
    EXPECT_EQ(texts[1], (PlacedText{2, longCall, 300, 240}));
    EXPECT_EQ(texts[2].text, "Page 1 of 1");  // and the page text still follows
    // An empty callsign is still a step of its own; nothing moves.
    EXPECT_EQ(Texts(PrintedHeaderSteps(100, "", 1, 1))[1], (PlacedText{2, "", 300, 240}));
}

// A row in place p is drawn at y = 740 + 93 * p, so place 1 gives 833 and place 25 gives 3065. The
// place sets only the height; the number shown is a separate argument, which is why place 1 can
// show 7. Places 0 and 26 must throw.
TEST(PrintedRowTest, RowsInPlaces1And25) {
    const SheetRow row{"160M", "PHONE", "VK9/W1AW", "26", "12", "31", "Norfolk Island"};
    const std::vector<PlacedText> first = {
        {0, "   7", 240, 833},   {0, "VK9/W1AW     ", 420, 833},
        {0, "31", 830, 833},     {0, "12", 970, 833},
        {0, "26", 1110, 833},    {0, "160M ", 1220, 833},
        {0, "PHONE", 1380, 833}, {0, "Norfolk Island          ", 1540, 833},
    };
    EXPECT_EQ(Texts(PrintedRowSteps(100, 1, 7, row)), first);

    const std::vector<PlacedText> last = Texts(PrintedRowSteps(100, 25, 25, row));
    ASSERT_EQ(last.size(), 8u);
    for (const PlacedText& text : last) {
        EXPECT_EQ(text.y, 3065) << text.text;
    }
    EXPECT_EQ(last[0].text, "  25");

    EXPECT_THROW(PrintedRowSteps(100, 0, 1, row), std::out_of_range);
    EXPECT_THROW(PrintedRowSteps(100, 26, 1, row), std::out_of_range);
}

TEST(PrintedRowTest, CellsAreFilledAlignedAndCut) {
    // The cells stand in drawing order: number, call, day, month, year, band, mode, entity.
    // SheetRow has another order, with band and mode first and the date as year, month, day.
    struct Case {
        int number;
        SheetRow row;
        std::array<std::string, 8> cells;
    };
    // Number and band are aligned to the right, the band with one blank after it; call, mode and
    // entity are filled with blanks to 13, 5 and 24 characters. Date cells are not filled, so an
    // empty day stays an empty text.
    const std::vector<Case> cases = {
        // A 15-character call shows 13; a 25-character entity shows 24.
        {1,
         {"2M", "CW", "K1ABCDEFGHIJKLM", "26", "01", "02", "Federal Republic of Germa"},
         {"   1", "K1ABCDEFGHIJK", "02", "01", "26", "  2M ", "CW   ", "Federal Republic of Germ"}},
        // The record text is split at commas, so an entity keeps only what stands before one.
        {250,
         {"40M", "RTTY", "3D2AG/P", "99", "1", "", "Fiji, Rotuma Isl."},
         {" 250", "3D2AG/P      ", "", "1", "99", " 40M ", "RTTY ", "Fiji                    "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintedRowCells(c.number, c.row), c.cells) << c.number;
    }
    // Numbers past four digits keep their last four.
    const std::vector<std::pair<int, std::string>> numbers = {
        {9, "   9"}, {9999, "9999"}, {10000, "0000"}, {123456, "3456"}};
    for (const auto& [number, cell] : numbers) {
        EXPECT_EQ(PrintedRowCells(number, Row("DL1AA"))[0], cell) << number;
    }
}

// The printed cells are the cells of the text sheet's row line, drawn one by one.
TEST(PrintedRowTest, CellsMatchTheTextRowLine) {
    // These rows reach the edges where both renderers must agree: a call and an entity that are
    // too long, a number past four digits, commas in call, date and entity, and a row of empty
    // fields.
    const std::vector<std::pair<int, SheetRow>> rows = {
        {1, {"160M", "PHONE", "VK9/W1AW", "26", "12", "31", "Norfolk Island"}},
        {42, {"2M", "CW", "K1ABCDEFGHIJKLM", "9", "1", "", "Federal Republic of Germany"}},
        {12345, {"70CM", "FT8", "A,B", "2,", ",3", "44", "Fiji, Rotuma Isl."}},
        {7, {"", "", "", "", "", "", ""}},
    };
    // Columns 1-based and inclusive, as the text sheet counts them.
    const std::array<std::pair<size_t, size_t>, 8> columns = {
        {{2, 5}, {9, 21}, {24, 25}, {29, 30}, {34, 35}, {38, 42}, {44, 48}, {50, 73}}};
    for (const auto& [number, row] : rows) {
        const std::string line = RenderRowLine(static_cast<size_t>(number), row);
        const std::array<std::string, 8> cells = PrintedRowCells(number, row);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Turns inclusive 1-based columns into an offset and a length: the call in columns 9
            // to 21 is substr(8, 13).
            std::string expected =
                line.substr(columns[i].first - 1, columns[i].second - columns[i].first + 1);
            // Cells 2 to 4 are day, month and year. For an all-blank date find_last_not_of returns
            // npos, and npos + 1 wraps to 0, which leaves the empty string.
            if (i >= 2 && i <= 4) {
                // The text line fills a short date out to its bar; the printed date is bare.
                expected = expected.substr(0, expected.find_last_not_of(' ') + 1);
            }
            EXPECT_EQ(cells[i], expected) << number << " cell " << i;
        }
    }
}

// Place 2 gives y = 740 + 93 * 2 = 926. Three dashes stand apart from where their row cells start:
// 270 for the number at 240, 1250 for the band at 1220 and 1400 for the mode at 1380.
TEST(PrintedRowTest, FillerDashesStandAtTheirOwnX) {
    const std::vector<PlacedText> texts = Texts(PrintedFillerSteps(100, 2));
    const std::vector<int> xs = {270, 420, 830, 970, 1110, 1250, 1400, 1540};
    ASSERT_EQ(texts.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(texts[i], (PlacedText{0, "-", xs[i], 926}));
    }
}

// How many row texts and dash texts a page draws, and the first and last row number shown.
struct PageContent {
    int rowTexts = 0;
    int dashTexts = 0;
    std::string firstNumber;
    std::string lastNumber;
    int lastRowY = 0;
};

// Use it only on pages at scale 100, because 833 and 240 are the unscaled height of place 1 and x
// of the number cell. The lowest header text stands at 750, so the height alone separates the
// header from the table.
PageContent ContentOf(const DrawSteps& page) {
    PageContent content;
    for (const PlacedText& text : Texts(page)) {
        if (text.y < 833) {
            continue;  // the header
        }
        EXPECT_EQ(text.font, 6) << "table rows are drawn in the date heads' font";
        // Fillers are known by their text alone. This works for rows made by Row(), where no cell
        // is a bare dash; a date field holding just "-" would be counted as a filler.
        if (text.text == "-") {
            ++content.dashTexts;
        } else {
            ++content.rowTexts;
            if (text.x == 240) {
                // An empty string means that no number was seen yet, which is unambiguous because
                // number cells are filled to four characters. Later rows overwrite only the last
                // number and its height.
                if (content.firstNumber.empty()) {
                    content.firstNumber = text.text;
                }
                content.lastNumber = text.text;
                content.lastRowY = text.y;
            }
        }
    }
    return content;
}

// Dashes fill up a last page that holds at least one row. With 26 rows page 2 has one row of 8
// cells and 24 filler places, which makes 24 * 8 = 192 dashes.
TEST(PrintedSheetTest, PagesFollowTheRowCount) {
    struct Case {
        int rows;
        size_t pages;
        int lastPageRows;
        int lastPageDashes;
    };
    const std::vector<Case> cases = {
        {0, 1, 0, 0},       // one page with an empty table: no rows and no dashes
        {1, 1, 1, 24 * 8},  // row 1 in place 1, dashes in places 2 to 25
        {25, 1, 25, 0},    {26, 2, 1, 24 * 8}, {50, 2, 25, 0}, {51, 3, 1, 24 * 8},
    };
    for (const Case& c : cases) {
        const std::vector<DrawSteps> pages = PrintedSheetPages(100, Rows(c.rows), "W1AW");
        ASSERT_EQ(pages.size(), c.pages) << c.rows;
        for (size_t k = 0; k < pages.size(); ++k) {
            const std::vector<PlacedText> texts = Texts(pages[k]);
            EXPECT_EQ(texts[2].text,
                      "Page " + std::to_string(k + 1) + " of " + std::to_string(c.pages))
                << c.rows;
            const PageContent content = ContentOf(pages[k]);
            // Pages before the last must be full, with 25 rows of 8 cells and no dash.
            if (k + 1 < pages.size()) {
                EXPECT_EQ(content.rowTexts, 25 * 8) << c.rows;
                EXPECT_EQ(content.dashTexts, 0) << c.rows;
            } else {
                EXPECT_EQ(content.rowTexts, c.lastPageRows * 8) << c.rows;
                EXPECT_EQ(content.dashTexts, c.lastPageDashes) << c.rows;
            }
        }
    }
}

TEST(PrintedSheetTest, RowsNumberOnAcrossPages) {
    const std::vector<DrawSteps> pages = PrintedSheetPages(100, Rows(26), "W1AW");
    const PageContent first = ContentOf(pages[0]);
    EXPECT_EQ(first.firstNumber, "   1");
    EXPECT_EQ(first.lastNumber, "  25");
    EXPECT_EQ(first.lastRowY, 3065);
    const PageContent second = ContentOf(pages[1]);
    EXPECT_EQ(second.firstNumber, "  26");
    EXPECT_EQ(second.lastNumber, "  26");
    EXPECT_EQ(second.lastRowY, 833);  // row 26 stands in place 1 of page 2
    // Every page starts from the title font, whatever the page before ended with.
    EXPECT_EQ(pages[1].front(), DrawStep::SetFont(1));
}

// Page numbers start at 1 and 26 rows make two pages, so 0 and 3 lie just outside. A page built
// alone must equal the same page of the full list, where page 2 has index 1.
TEST(PrintedSheetTest, PagesOutsideTheSheetAreRefused) {
    const SheetRowList rows = Rows(26);
    EXPECT_THROW(PrintedPageSteps(100, "", 1, 1, rows, 1), std::out_of_range);
    EXPECT_THROW(PrintedSheetPage(100, rows, "", 0), std::out_of_range);
    EXPECT_THROW(PrintedSheetPage(100, rows, "", 3), std::out_of_range);
    EXPECT_EQ(PrintedSheetPage(100, rows, "", 2), PrintedSheetPages(100, rows, "")[1]);
}

}  // namespace
}  // namespace quillmark
