#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"

namespace quillmark {

/// The design width of the printed page: a printable width of this many device pixels draws
/// every design position at its own value.
inline constexpr int kPrintDesignWidth = 2398;
/// The widest printable width taken, in device pixels; it keeps every product of the page
/// arithmetic inside 32 bits.
inline constexpr int kMaxPrintableWidth = 1'000'000;
/// How far down the printed table reaches, in design units.
inline constexpr int kPrintTableBottom = 3132;

/// One of the six font settings of the printed page (numbered 1 to 6 in drawing order).
struct PrintFont {
    int step = 0;
    std::string_view family;
    int points = 0;
    bool bold = false;

    bool operator==(const PrintFont&) const = default;
};

/// Font step 1 to 6: title, callsign, page text, caption and note, column heads, date heads
/// and table rows.
const PrintFont& PrintFontStep(int step);

/// One drawing step of a printed page, in device pixels.
struct DrawStep {
    enum class Kind { SetFont, Text, Line };

    Kind kind = Kind::Text;
    int x = 0;  // the text's top-left corner, or the start of the line
    int y = 0;
    int x2 = 0;  // the end of the line
    int y2 = 0;
    std::string text;
    PrintFont font;  // SetFont only

    static DrawStep SetFont(int step);
    static DrawStep Text(int x, int y, std::string text);
    static DrawStep Line(int x, int y, int x2, int y2);

    bool operator==(const DrawStep&) const = default;
};

using DrawSteps = std::vector<DrawStep>;

/// Whether a printable width can be drawn on: 1 to kMaxPrintableWidth device pixels.
bool IsUsablePrintableWidth(int printableWidth);

/// The scale s = floor(W * 100 / 2398) of a printable width W in device pixels.
/// Throws std::out_of_range for a width that is not usable.
int PrintScale(int printableWidth);

/// Where a design position lies in device pixels at scale s: floor(s * v / 100).
int PrintDevice(int scale, int design);

/// The eight note lines under the callsign.
extern const std::array<std::string_view, 8> kPrintedNoteLines;

/// The eight texts of a row as the page shows them: number, call, day, month, year, band,
/// mode and entity, each filled, aligned and cut as in the text sheet's row line.
std::array<std::string, 8> PrintedRowCells(int number, const SheetRow& row);

/// The header of page k of m: its texts with their fonts, then the ruled table.
DrawSteps PrintedHeaderSteps(int scale, std::string_view callsign, int page, int pageCount);

/// The eight texts of row `number` in table place 1 to 25 (the font is the header's last).
DrawSteps PrintedRowSteps(int scale, int place, int number, const SheetRow& row);

/// The eight dashes of a filler row in table place 1 to 25.
DrawSteps PrintedFillerSteps(int scale, int place);

/// A whole page k of m: the header, then its rows (at most 25), numbered on from
/// firstNumber; a page with 1 to 24 rows, always the last, is filled up with dashes. A page
/// without rows (the one page of an empty sheet) keeps an empty table.
DrawSteps PrintedPageSteps(int scale, std::string_view callsign, int page, int pageCount,
                           std::span<const SheetRow> rows, int firstNumber);

/// Page k (1 to PageCount(rows)) of the sheet of these rows.
DrawSteps PrintedSheetPage(int scale, const SheetRowList& rows, std::string_view callsign,
                           size_t page);

/// Every page of the sheet of these rows, page 1 first; PageCount(rows) pages.
std::vector<DrawSteps> PrintedSheetPages(int scale, const SheetRowList& rows,
                                         std::string_view callsign);

}  // namespace quillmark
