#include "sheets/text_sheet.h"

#include <array>

#include "core/fixed_width.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

constexpr std::array<std::string_view, 10> kArrlNote = {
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

constexpr std::array<std::string_view, 4> kTableHead = {
    "+------------------------------------------------------------------------+",
    "|     |    Call      |    QSO Date  |Band |Mode |          Entity        |",
    "|     |              | DD | MM | YY |     |     |                        |",
    kBorderRule,
};

constexpr size_t kCallsignPlace = 65;  // ten blanks, the callsign and 42 blanks, cut here

// Emits the headers, rows, rules and filler rows in order; endPage(k, m) is called after the
// last rule of each page. A sheet without rows still shows one page of filler rows.
template <typename Emit, typename EndPage>
void WalkSheet(const SheetRowList& rows, std::string_view callsign, Emit&& emit,
               EndPage&& endPage) {
    const size_t rowCount = rows.size();
    const size_t pageCount = PageCount(rowCount);
    auto emitHeader = [&](size_t page) {
        for (auto& line : RenderPageHeader(callsign, page, pageCount)) {
            emit(std::move(line));
        }
    };
    emitHeader(1);
    for (size_t n = 1; n <= rowCount; ++n) {
        emit(RenderRowLine(n, rows[n - 1]));
        emit(std::string(RenderRule(n)));
        if (n % kRowsPerPage == 0 && n < rowCount) {
            endPage(n / kRowsPerPage, pageCount);
            emitHeader(n / kRowsPerPage + 1);
        }
    }
    if (rowCount % kRowsPerPage != 0 || rowCount == 0) {
        for (size_t place = rowCount + 1;; ++place) {
            emit(std::string(kFillerRow));
            emit(std::string(RenderRule(place)));
            if (place % kRowsPerPage == 0) {
                break;
            }
        }
    }
    endPage(pageCount, pageCount);
}

}  // namespace

std::vector<std::string> RenderPageHeader(std::string_view callsign, size_t page,
                                          size_t pageCount) {
    std::vector<std::string> lines;
    lines.reserve(kPageHeaderLines);
    lines.emplace_back("                               DXCC Record Sheet");

    std::string callsignLine(10, ' ');
    callsignLine.append(callsign);
    callsignLine.append(42, ' ');
    callsignLine.resize(std::min(callsignLine.size(), kCallsignPlace));
    callsignLine += " Page " + std::to_string(page) + " of " + std::to_string(pageCount);
    lines.push_back(std::move(callsignLine));

    lines.emplace_back("   -------------------------");
    lines.emplace_back("         Your callsign");
    lines.emplace_back();
    lines.insert(lines.end(), kArrlNote.begin(), kArrlNote.end());
    lines.emplace_back();
    lines.emplace_back();
    lines.insert(lines.end(), kTableHead.begin(), kTableHead.end());
    return lines;
}

std::string RenderRowLine(size_t rowNumber, const SheetRow& row) {
    const SheetRow shown = ShownRow(row);
    std::string line;
    line.reserve(kBorderRule.size());
    line += '|';
    AppendRowNumber(line, rowNumber);
    line += " | ";
    AppendLeftAligned(line, shown.call, 13);
    line += "| ";
    // Short date fields are filled out so every bar keeps its column.
    AppendLeftAligned(line, shown.day, 2);
    line += " | ";
    AppendLeftAligned(line, shown.month, 2);
    line += " | ";
    AppendLeftAligned(line, shown.year, 2);
    line += " |";
    AppendRightAligned(line, shown.band, 4);
    line += " |";
    AppendLeftAligned(line, shown.mode, 5);
    line += '|';
    AppendLeftAligned(line, shown.entity, 24);
    line += '|';
    return line;
}

std::string_view RenderRule(size_t place) {
    return place % kRowsPerPage == 0 ? kBorderRule : kInnerRule;
}

std::vector<std::string> RenderSheetText(const SheetRowList& rows, std::string_view callsign) {
    std::vector<std::string> lines;
    lines.reserve(PageCount(rows.size()) * (kTextPageLines + 1));
    WalkSheet(
        rows, callsign, [&](std::string&& line) { lines.push_back(std::move(line)); },
        [&](size_t page, size_t pageCount) {
            if (page < pageCount) {
                lines.emplace_back();  // pages are parted by one empty line
            }
        });
    return lines;
}

void ForEachSheetPage(const SheetRowList& rows, std::string_view callsign,
                      const std::function<void(size_t page, size_t pageCount,
                                               std::vector<std::string>&& lines)>& onPage) {
    std::vector<std::string> page;
    page.reserve(kTextPageLines);
    WalkSheet(
        rows, callsign, [&](std::string&& line) { page.push_back(std::move(line)); },
        [&](size_t number, size_t pageCount) {
            std::vector<std::string> done;
            done.swap(page);
            page.reserve(kTextPageLines);
            onPage(number, pageCount, std::move(done));
        });
}

std::vector<std::vector<std::string>> RenderSheetPages(const SheetRowList& rows,
                                                       std::string_view callsign) {
    std::vector<std::vector<std::string>> pages;
    pages.reserve(PageCount(rows.size()));
    ForEachSheetPage(rows, callsign, [&](size_t, size_t, std::vector<std::string>&& lines) {
        pages.push_back(std::move(lines));
    });
    return pages;
}

std::string JoinSheetLines(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

}  // namespace quillmark
