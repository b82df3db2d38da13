/*
 * Lays out the printed record sheet as draw steps for a device. Positions are written in design
 * units, and StepList scales them as each step is added. AddHeader, AddRow and AddFiller draw the
 * parts; the public functions return a single part or join them into a page, and the sheet
 * functions pick the rows and numbers for each page. Order matters: the header selects the font
 * that rows and fillers are drawn in, so its steps must be played first. Table places count from
 * 1, like pages and font steps.
 */
#include "sheets/print_geometry.h"

#include <algorithm>
#include <stdexcept>

#include "core/fixed_width.h"

namespace quillmark {

namespace {

// Both family spellings select the same font; they are kept as the page sets them.
constexpr std::string_view kTitleFamily = "courier new";
constexpr std::string_view kNoteFamily = "Courier New";

// Entry i holds font step i + 1, and its first value repeats that step. PrintFontStep relies on
// this order.
const std::array<PrintFont, 6> kFonts = {{
    {1, kTitleFamily, 14, false},
    {2, kTitleFamily, 14, true},
    {3, kTitleFamily, 12, true},
    {4, kNoteFamily, 8, false},
    {5, kNoteFamily, 12, false},
    {6, kNoteFamily, 10, false},
}};

constexpr int kTableLeft = 200;
constexpr int kTableRight = 2200;
constexpr int kRowPitch = 93;

// Rows on a page, as an int for the place arithmetic.
constexpr int kPlaces = static_cast<int>(kRowsPerPage);

// Gathers steps in drawing order. Scaling is done here alone, so the layout functions below can
// work purely in design units.
class StepList {
  public:
    explicit StepList(int scale) : scale_(scale) {}

    void Font(int step) { steps_.push_back(DrawStep::SetFont(step)); }
    void Text(int x, int y, std::string text) {
        steps_.push_back(
            DrawStep::Text(PrintDevice(scale_, x), PrintDevice(scale_, y), std::move(text)));
    }
    void Line(int x, int y, int x2, int y2) {
        steps_.push_back(DrawStep::Line(PrintDevice(scale_, x), PrintDevice(scale_, y),
                                        PrintDevice(scale_, x2), PrintDevice(scale_, y2)));
    }
    // Moves the list out, so a StepList is used for one result only.
    DrawSteps Take() { return std::move(steps_); }

  private:
    int scale_;
    DrawSteps steps_;
};

// Place 1 starts at 833 and place 2 at 926. The rule below each place lies 67 units further down,
// at 900 and 993.
int RowTop(int place) {
    return 740 + kRowPitch * place;
}

// Leaves font step 6 selected, which AddRow and AddFiller depend on because they set no font of
// their own.
void AddHeader(StepList& steps, std::string_view callsign, int page, int pageCount) {
    steps.Font(1);
    steps.Text(900, 150, "DXCC Record Sheet");
    steps.Font(2);
    // The callsign is drawn whole, even where it runs into the page text.
    steps.Text(300, 240, std::string(callsign));
    steps.Font(3);
    steps.Text(1800, 240, "Page " + std::to_string(page) + " of " + std::to_string(pageCount));
    steps.Line(200, 310, 650, 310);
    steps.Font(4);
    steps.Text(280, 320, "Your Callsign");
    // Eight lines at a distance of 35 put the last one at 630, above the table's top edge at 680.
    // More or taller lines would run into the table.
    int noteY = 385;
    for (std::string_view note : kPrintedNoteLines) {
        steps.Text(200, noteY, std::string(note));
        noteY += 35;
    }
    steps.Font(5);
    steps.Text(480, 710, "Call");
    steps.Text(1220, 710, "Band");
    steps.Text(1385, 710, "Mode");
    steps.Text(1700, 710, "Entity");
    steps.Font(6);
    steps.Text(900, 690, "QSO Date");
    steps.Text(830, 750, "DD");
    steps.Text(970, 750, "MM");
    steps.Text(1110, 750, "YY");

    steps.Line(kTableLeft, 680, kTableRight, 680);
    // Splits the date heading: "QSO Date" stands above this line, and DD, MM and YY stand below
    // it.
    steps.Line(780, 740, 1200, 740);
    steps.Line(kTableLeft, 800, kTableRight, 800);
    steps.Line(kTableLeft, kPrintTableBottom, kTableRight, kPrintTableBottom);
    for (int x : {200, 380, 780}) {
        steps.Line(x, 680, x, kPrintTableBottom);
    }
    // These two start at 740 and not at 680, so they divide day, month and year without cutting
    // through "QSO Date".
    for (int x : {920, 1060}) {
        steps.Line(x, 740, x, kPrintTableBottom);
    }
    for (int x : {1200, 1360, 1520, 2200}) {
        steps.Line(x, 680, x, kPrintTableBottom);
    }
    // Rules are drawn for the full page whatever number of rows it has, so the steps of a single
    // row contain only text.
    for (int i = 0; i < kPlaces; ++i) {
        int y = 900 + kRowPitch * i;
        steps.Line(kTableLeft, y, kTableRight, y);
    }
}

void AddRow(StepList& steps, int place, int number, const SheetRow& row) {
    // One position per cell, in the order PrintedRowCells returns them. Each lies just inside its
    // column: the call at 420, for instance, in the column from 380 to 780.
    static constexpr std::array<int, 8> kX = {240, 420, 830, 970, 1110, 1220, 1380, 1540};
    std::array<std::string, 8> cells = PrintedRowCells(number, row);
    for (size_t i = 0; i < cells.size(); ++i) {
        steps.Text(kX[i], RowTop(place), std::move(cells[i]));
    }
}

void AddFiller(StepList& steps, int place) {
    // The number, band and mode dashes stand further right than the text of a real row (270, 1250
    // and 1400 against 240, 1220 and 1380), so these positions are not shared with AddRow.
    for (int x : {270, 420, 830, 970, 1110, 1250, 1400, 1540}) {
        steps.Text(x, RowTop(place), "-");
    }
}

// Guards the functions that take a place from their caller. PrintedPageSteps does not need it,
// since it limits the number of rows instead.
void CheckPlace(int place) {
    if (place < 1 || place > kPlaces) {
        throw std::out_of_range("table place out of range");
    }
}

}  // namespace

// Adjacent literals join, so these fifteen pieces form eight lines. A lost comma would merge two
// lines and leave the last entry empty. The uneven blanks are drawn as they stand.
const std::array<std::string_view, 8> kPrintedNoteLines = {
    "Note:  Cards may  be submitted directly to ARRL or checked  by a DXCC Card Checker. If  "
    "cards are sent",
    "direct to ARRL, it is not  necessary  to fill out  this form. This form  must be  completed  "
    "if a Card",
    "Checker checks the application. In either case, the cards or listed  credits  must be "
    "sorted  first by",
    "band then by mode. If you fill out the form, supply all information  as requested. Be sure  "
    "to use the",
    "Entity name, not just the prefix. Cards indicating multiple contacts must be placed "
    "together. If cards",
    "with  multiple credits are  submitted direct to ARRL, a notation must be  made on each card "
    "indicating",
    "which credits are to be entered. If no  indication is made on a card, all credits will be "
    "entered into",
    "your record.",
};

// Returns a reference into the constant table, so it stays valid; steps outside 1 to 6 throw.
const PrintFont& PrintFontStep(int step) {
    if (step < 1 || step > static_cast<int>(kFonts.size())) {
        throw std::out_of_range("font step out of range");
    }
    return kFonts[static_cast<size_t>(step - 1)];
}

// Copies the whole font into the step, so whoever draws it needs no font table. A bad step number
// throws here, not while drawing.
DrawStep DrawStep::SetFont(int step) {
    DrawStep drawStep;
    drawStep.kind = Kind::SetFont;
    drawStep.font = PrintFontStep(step);
    return drawStep;
}

DrawStep DrawStep::Text(int x, int y, std::string text) {
    DrawStep drawStep;
    drawStep.kind = Kind::Text;
    drawStep.x = x;
    drawStep.y = y;
    drawStep.text = std::move(text);
    return drawStep;
}

DrawStep DrawStep::Line(int x, int y, int x2, int y2) {
    DrawStep drawStep;
    drawStep.kind = Kind::Line;
    drawStep.x = x;
    drawStep.y = y;
    drawStep.x2 = x2;
    drawStep.y2 = y2;
    return drawStep;
}

bool IsUsablePrintableWidth(int printableWidth) {
    return printableWidth >= 1 && printableWidth <= kMaxPrintableWidth;
}

int PrintScale(int printableWidth) {
    if (!IsUsablePrintableWidth(printableWidth)) {
        throw std::out_of_range("printable width out of range");
    }
    // Integer division rounds the percentage down, so a drawing as wide as the design does not
    // exceed the printable width.
    return printableWidth * 100 / kPrintDesignWidth;
}

int PrintDevice(int scale, int design) {
    // Product first, division last: the remainder is dropped once, not at every step.
    return scale * design / 100;
}

std::array<std::string, 8> PrintedRowCells(int number, const SheetRow& row) {
    const SheetRow shown = ShownRow(row);
    // Number, call, day, month, year, band, mode, entity; the dates are drawn bare.
    std::array<std::string, 8> cells = {"", "", shown.day, shown.month, shown.year};
    // The helpers append to their cell, so the cells they fill must start empty. The initializer
    // names only five; the other three are empty by default.
    AppendRowNumber(cells[0], number);
    AppendLeftAligned(cells[1], shown.call, 13);
    AppendRightAligned(cells[5], shown.band, 4);
    cells[5] += ' ';
    AppendLeftAligned(cells[6], shown.mode, 5);
    AppendLeftAligned(cells[7], shown.entity, 24);
    return cells;
}

DrawSteps PrintedHeaderSteps(int scale, std::string_view callsign, int page, int pageCount) {
    StepList steps(scale);
    AddHeader(steps, callsign, page, pageCount);
    return steps.Take();
}

// Holds no font step, so the header's steps, or another SetFont, must have been played before.
DrawSteps PrintedRowSteps(int scale, int place, int number, const SheetRow& row) {
    CheckPlace(place);
    StepList steps(scale);
    AddRow(steps, place, number, row);
    return steps.Take();
}

DrawSteps PrintedFillerSteps(int scale, int place) {
    CheckPlace(place);
    StepList steps(scale);
    AddFiller(steps, place);
    return steps.Take();
}

DrawSteps PrintedPageSteps(int scale, std::string_view callsign, int page, int pageCount,
                           std::span<const SheetRow> rows, int firstNumber) {
    // This limit is what keeps `place` within the table in the loop below, as AddRow does not
    // check it.
    if (rows.size() > kRowsPerPage) {
        throw std::out_of_range("more rows than a page holds");
    }
    StepList steps(scale);
    AddHeader(steps, callsign, page, pageCount);
    int place = 0;
    for (const SheetRow& row : rows) {
        ++place;
        // `place` has already been raised, hence the -1: with firstNumber 26, place 1 shows number
        // 26 and place 2 shows 27.
        AddRow(steps, place, firstNumber + place - 1, row);
    }
    // A page without rows gets no dashes and shows just the header and the empty ruled table.
    if (place > 0) {
        while (place < kPlaces) {
            ++place;
            AddFiller(steps, place);
        }
    }
    return steps.Take();
}

DrawSteps PrintedSheetPage(int scale, const SheetRowList& rows, std::string_view callsign,
                           size_t page) {
    const size_t pageCount = PageCount(rows.size());
    if (page < 1 || page > pageCount) {
        throw std::out_of_range("page out of range");
    }
    const size_t first = (page - 1) * kRowsPerPage;
    // The inner minimum keeps the unsigned subtraction from wrapping when `first` lies past the
    // last row; the outer one cuts the last page short.
    const size_t count = std::min(kRowsPerPage, rows.size() - std::min(first, rows.size()));
    // Row numbers run on through the sheet: page 2 starts at index kRowsPerPage and so at number
    // kRowsPerPage + 1.
    return PrintedPageSteps(scale, callsign, static_cast<int>(page), static_cast<int>(pageCount),
                            std::span<const SheetRow>(rows).subspan(first, count),
                            static_cast<int>(first + 1));
}

// Holds the steps of the whole sheet at once, unlike calling PrintedSheetPage for one page at a
// time.
std::vector<DrawSteps> PrintedSheetPages(int scale, const SheetRowList& rows,
                                         std::string_view callsign) {
    const size_t pageCount = PageCount(rows.size());
    std::vector<DrawSteps> pages;
    pages.reserve(pageCount);
    for (size_t page = 1; page <= pageCount; ++page) {
        pages.push_back(PrintedSheetPage(scale, rows, callsign, page));
    }
    return pages;
}

}  // namespace quillmark
