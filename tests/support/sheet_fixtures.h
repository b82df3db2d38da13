#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "core/calendar_date.h"
#include "core/qso_group.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

inline void PrintTo(const SheetRow& row, std::ostream* out) {
    *out << '"' << RecordText(row) << '"';
}

}  // namespace quillmark

namespace quillmark::test {

/// The day tests that do not turn on it judge their rows on; two-digit years 27-99 are then
/// 1927-1999.
inline constexpr CalendarDate kFixedToday{2026, 6, 1};

/// A QSO line with every field in its columns.
inline QsoLine MakeQsoLine(const std::string& band, const std::string& mode,
                           const std::string& call, const std::string& entity,
                           const std::string& date = "08-03-05") {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%4s %-5s %s %-15s %s", band.c_str(), mode.c_str(),
                  date.c_str(), call.c_str(), entity.c_str());
    return buffer;
}

/// A sheet row of a QSO on a band and mode with an entity, as the award grid counts it.
inline SheetRow QsoRow(std::string band, std::string mode, std::string entity) {
    SheetRow row;
    row.band = std::move(band);
    row.mode = std::move(mode);
    row.call = "K1ABC";
    row.entity = std::move(entity);
    return row;
}

/// A call that tells rows apart: "K" and the number.
inline std::string NumberedCall(size_t number) {
    return "K" + std::to_string(number);
}

/// n rows with numbered calls, as BuildSheetRows gives them.
inline SheetRowList MakeRows(size_t count) {
    SheetRowList rows;
    for (size_t n = 1; n <= count; ++n) {
        rows.push_back(SheetRowOf(MakeQsoLine("20M", "CW", NumberedCall(n), "England")));
    }
    return rows;
}

}  // namespace quillmark::test
