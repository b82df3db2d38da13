#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"

namespace quillmark {

/// Lines of one text page: the header and 25 table places, each a row line and its rule.
inline constexpr size_t kPageHeaderLines = 21;
inline constexpr size_t kTextPageLines = kPageHeaderLines + 2 * kRowsPerPage;

/// A table place without a QSO.
inline constexpr std::string_view kFillerRow =
    "|  -  |      -       | -  | -  | -  |  -  |  -  |           -            |";
inline constexpr std::string_view kInnerRule =
    "|-----+--------------+----+----+----+-----+-----+------------------------|";
inline constexpr std::string_view kBorderRule =
    "+-----+--------------+----+----+----+-----+-----+------------------------+";

/// The 21 header lines of page k of m: title, callsign line, ARRL note and the table head.
std::vector<std::string> RenderPageHeader(std::string_view callsign, size_t page, size_t pageCount);

/// The 74-column table line of row n; the fields are those the record text gives back.
std::string RenderRowLine(size_t rowNumber, const SheetRow& row);

/// The rule under table place p: the border rule under every 25th place, else the inner rule.
std::string_view RenderRule(size_t place);

/// All pages as one list of lines, pages parted by one empty line.
std::vector<std::string> RenderSheetText(const SheetRowList& rows, std::string_view callsign);

/// One list of 71 lines per page, page 1 first.
std::vector<std::vector<std::string>> RenderSheetPages(const SheetRowList& rows,
                                                       std::string_view callsign);

/// Builds the pages one after another and hands each to onPage(k, m, lines) as soon as it is
/// complete, so a caller can deliver page k before page k + 1 is built.
void ForEachSheetPage(const SheetRowList& rows, std::string_view callsign,
                      const std::function<void(size_t page, size_t pageCount,
                                               std::vector<std::string>&& lines)>& onPage);

/// The lines as text, each followed by CR LF (the last one too).
std::string JoinSheetLines(const std::vector<std::string>& lines);

}  // namespace quillmark
