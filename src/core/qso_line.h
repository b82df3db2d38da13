#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ascii.h"

namespace quillmark {

/// One QSO as one fixed-column text line: band 1-4, mode 6-10, year 12-13, month 15-16,
/// day 18-19, call 21-35, entity 37-61 (columns counted from 1). The line is at once the
/// record, the text shown in the lists and the line stored in the group files.
using QsoLine = std::string;

/// The column header shown over the single-QSO list.
inline constexpr std::string_view kQsoColumnHeader = "Band Mode  YY MM DD Call            Country";

/// The two forms of a written line; they differ only in how many blanks fill the fields, and
/// both are valid everywhere.
enum class LineForm {
    Import,  // mode in 5 and a blank, call in 15 and a blank, entity in 24 and 38 blanks: 98
    Manual,  // mode in 6, call in 16 (a 16th character lands in column 36), entity in 35: 71
};

/// The fields of a QSO as they go into a line.
struct QsoFields {
    std::string_view band;
    std::string_view mode;
    std::string_view year;   // four digits; the line keeps the last two
    std::string_view month;  // two digits, written as they stand
    std::string_view day;    // two digits, written as they stand
    std::string_view call;
    std::string_view entity;
};

/// The line of a QSO: the band right-aligned in 4 columns (a longer band keeps its last four
/// characters) and a blank, the mode, YY-MM-DD and a blank, the call and the entity, each cut
/// or filled to the widths of the form. Control characters become blanks, so a line break
/// in a field cannot split the line.
QsoLine FormatQsoLine(const QsoFields& fields, LineForm form);

/// Turns every control character into a blank: a line break or tab inside a field would
/// split or shift the stored line.
void BlankControlCharacters(std::string& text);

/// The trimmed fields as every reader takes them (inline: every rule over a line reads them).
inline std::string_view BandOf(std::string_view line) {
    return TrimBlanks(Columns(line, 1, 4));
}
inline std::string_view ModeOf(std::string_view line) {
    return TrimBlanks(Columns(line, 6, 10));
}
inline std::string_view CallOf(std::string_view line) {
    return TrimBlanks(Columns(line, 21, 35));
}
inline std::string_view EntityOf(std::string_view line) {
    return TrimBlanks(Columns(line, 37, 61));
}
/// The two characters of the date fields, untouched.
inline std::string_view YearOf(std::string_view line) {
    return Columns(line, 12, 13);
}
inline std::string_view MonthOf(std::string_view line) {
    return Columns(line, 15, 16);
}
inline std::string_view DayOf(std::string_view line) {
    return Columns(line, 18, 19);
}

/// The band's sort key (160M gives 160, 70CM gives 1), or nothing when columns 1-3 give
/// no whole number in 0..65535.
std::optional<int> BandKey(std::string_view line);
/// The conversion error text of a line whose band gives no key.
std::string BandKeyErrorText(std::string_view line);
/// BandKey, or a ConversionError naming the text that is not a whole number.
int BandKeyOrThrow(std::string_view line);
/// PHONE 1, CW 2, RTTY 3, anything else 4 (compared exactly, with letter case).
int ModeRank(std::string_view line);
/// Columns 21-35 without trailing blanks, compared byte by byte.
std::string_view CallKey(std::string_view line);

/// The three keys of a line whose band gives a key, compared as the single-QSO order does.
struct OrderKeys {
    int band = 0;
    int mode = 0;

    static std::optional<OrderKeys> Of(std::string_view line);
};

/// Whether line a stands before line b: greater band key, then smaller mode rank, then
/// smaller call key. Both must give band keys.
bool OrdersBefore(const OrderKeys& aKeys, std::string_view a, const OrderKeys& bKeys,
                  std::string_view b);

}  // namespace quillmark
