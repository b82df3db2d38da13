#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/qso_group.h"

namespace quillmark {

/// Rows on one record sheet page.
inline constexpr size_t kRowsPerPage = 25;

/// One QSO as the record sheet shows it: the seven fields of its QSO line, trimmed of blanks
/// and control characters, exactly as the line holds them (a comma is kept).
struct SheetRow {
    std::string band;    // at most 4 characters
    std::string mode;    // at most 5
    std::string call;    // at most 15
    std::string year;    // at most 2
    std::string month;   // at most 2
    std::string day;     // at most 2
    std::string entity;  // at most 25

    bool operator==(const SheetRow&) const = default;
};

/// The rows of one sheet output: the single group in its order, then the multiple group.
using SheetRowList = std::vector<SheetRow>;

/// The row of one QSO line.
SheetRow SheetRowOf(std::string_view line);

/// Both groups as one row list; row n (1-based) is element n - 1. The groups are not changed.
SheetRowList BuildSheetRows(const QsoGroup& single, const QsoGroup& multiple);

/// The row record text: Band, Mode, Call, Year, Month, Day, Entity, each followed by a comma.
std::string RecordText(const SheetRow& row);

/// The fields as the sheet pages show them, read back from the record text: every field ends
/// at its first comma, and the date fields keep at most two characters. A comma inside one
/// field only cuts that field; it never shifts the fields after it.
SheetRow ShownRow(const SheetRow& row);

/// Appends a row number as every sheet shows it: its last four digits (10000 shows as 0000),
/// right-aligned in four columns.
void AppendRowNumber(std::string& out, long long rowNumber);

/// Pages that n rows fill; one page when there are no rows.
size_t PageCount(size_t rowCount);

/// The page (1-based) on which row n (1-based) stands.
inline size_t PageOfRow(size_t rowNumber) {
    return (rowNumber - 1) / kRowsPerPage + 1;
}

/// The sheet callsign of an answer to the callsign prompt: letters a-z raised to A-Z, every
/// other byte as typed.
std::string SheetCallsignOf(std::string answer);

}  // namespace quillmark
