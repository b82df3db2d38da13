#pragma once

#include <string>
#include <vector>

#include "sheets/sheet_rows.h"
#include "storage/file_names.h"

namespace quillmark {

/// The field names of the data source; the template's merge fields use them.
inline constexpr const char* kMergeSourceHeader =
    "ID,BAND,MODE,CALL,YEAR,MONTH,DAY,COUNTRY,OPERATOR,PAGE_NUMBER,TOTAL_PAGES";
/// The record that fills a place of the last page after the last QSO.
inline constexpr const char* kMergeFillerRecord = "-,-,-,-,-,-,-,-,,";

/// The data-source lines: the header, one record per row (ID, the row record text, the
/// callsign, the row's page and the page count) and filler records up to a whole page.
/// A field that holds a comma keeps only its part before the comma, as the sheet pages show
/// it (the callsign too), so no record ever has more than eleven fields.
/// Line breaks inside a value are left out, so every record stays one line.
std::vector<std::string> BuildMergeSource(const SheetRowList& rows, const std::string& callsign);

/// The data-source lines BuildMergeSource would make of only the first `rows` rows these
/// data-source lines hold (no more than they hold): the same records, naming the page count
/// of those rows.
std::vector<std::string> MergeSourceOfFirstRows(const std::vector<std::string>& lines, size_t rows);

}  // namespace quillmark
