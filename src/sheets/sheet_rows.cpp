#include "sheets/sheet_rows.h"

#include "core/ascii.h"
#include "core/fixed_width.h"
#include "core/qso_groups.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

std::string UpToComma(std::string_view field, size_t limit = std::string_view::npos) {
    field = field.substr(0, field.find(','));
    return std::string(field.substr(0, limit));
}

}  // namespace

SheetRow SheetRowOf(std::string_view line) {
    return SheetRow{std::string(BandOf(line)),
                    std::string(ModeOf(line)),
                    std::string(CallOf(line)),
                    std::string(TrimBlanks(YearOf(line))),
                    std::string(TrimBlanks(MonthOf(line))),
                    std::string(TrimBlanks(DayOf(line))),
                    std::string(EntityOf(line))};
}

SheetRowList BuildSheetRows(const QsoGroup& single, const QsoGroup& multiple) {
    SheetRowList rows;
    rows.reserve(single.size() + multiple.size());
    ForEachSheetRow(single, multiple, [&rows](size_t, GroupKind, const QsoLine& line) {
        rows.push_back(SheetRowOf(line));
    });
    return rows;
}

std::string RecordText(const SheetRow& row) {
    std::string text;
    text.reserve(row.band.size() + row.mode.size() + row.call.size() + row.year.size() +
                 row.month.size() + row.day.size() + row.entity.size() + 7);
    for (const std::string* field :
         {&row.band, &row.mode, &row.call, &row.year, &row.month, &row.day, &row.entity}) {
        text += *field;
        text += ',';
    }
    return text;
}

SheetRow ShownRow(const SheetRow& row) {
    return SheetRow{UpToComma(row.band),    UpToComma(row.mode),     UpToComma(row.call),
                    UpToComma(row.year, 2), UpToComma(row.month, 2), UpToComma(row.day, 2),
                    UpToComma(row.entity)};
}

void AppendRowNumber(std::string& out, long long rowNumber) {
    const std::string digits = std::to_string(rowNumber);
    std::string_view lastFour = digits;
    lastFour.remove_prefix(digits.size() > 4 ? digits.size() - 4 : 0);
    AppendRightAligned(out, lastFour, 4);
}

size_t PageCount(size_t rowCount) {
    if (rowCount == 0) {
        return 1;
    }
    return (rowCount + kRowsPerPage - 1) / kRowsPerPage;
}

std::string SheetCallsignOf(std::string answer) {
    return AsciiUpper(answer);
}

}  // namespace quillmark
