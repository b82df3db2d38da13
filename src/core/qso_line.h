#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmark {

/// One QSO as one fixed-column text line: band 1-4, mode 6-10, year 12-13, month 15-16,
/// day 18-19, call 21-35, entity 37-61 (columns counted from 1). The line is at once the
/// record, the text shown in the lists and the line stored in the group files.
using QsoLine = std::string;

/// The column header shown over the single-QSO list.
inline constexpr std::string_view kQsoColumnHeader = "Band Mode  YY MM DD Call            Country";

/// Columns first..last (1-based, inclusive) of a line; shorter lines give what they have.
std::string_view Columns(std::string_view line, size_t first, size_t last);

/// Removes leading and trailing blanks and control characters.
std::string_view TrimBlanks(std::string_view text);
/// Removes trailing blanks only.
std::string_view TrimTrailingBlanks(std::string_view text);

/// Turns every control character into a blank: a line break or tab inside a field would
/// split or shift the stored line.
void BlankControlCharacters(std::string& text);

/// The trimmed fields as every reader takes them.
std::string_view BandOf(std::string_view line);
std::string_view ModeOf(std::string_view line);
std::string_view CallOf(std::string_view line);
std::string_view EntityOf(std::string_view line);
/// The two characters of the date fields, untouched.
std::string_view YearOf(std::string_view line);
std::string_view MonthOf(std::string_view line);
std::string_view DayOf(std::string_view line);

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
