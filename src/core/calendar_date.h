#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark {

/// A date of the Gregorian calendar; ordered as dates are.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    auto operator<=>(const CalendarDate&) const = default;
};

/// Whether the three numbers name a day of the Gregorian calendar (29 February only in a
/// leap year).
bool IsCalendarDate(const CalendarDate& date);

/// The full year of a stored two-digit year (0-99): the year of today's century, or of the
/// century before when that would lie after today's year. In 2026, 00-26 give 2000-2026 and
/// 27-99 give 1927-1999. Every reader of a QSO line's year asks this one rule.
int FullYearOf(int twoDigitYear, const CalendarDate& today);

/// A stored two-character year widened to four by FullYearOf. Text that is not two digits
/// gets "20" in front, so a year check refuses it rather than guessing.
std::string WidenYear(std::string_view twoCharacters, const CalendarDate& today);

/// The date a QSO line holds: two digits each for year, month and day, the year widened by
/// FullYearOf. Nothing when a field is not two digits; the date may still be no calendar date.
std::optional<CalendarDate> DateOfFields(std::string_view year, std::string_view month,
                                         std::string_view day, const CalendarDate& today);

/// The UTC date of a point in time: logs keep their dates in UTC.
CalendarDate UtcDateOf(std::chrono::system_clock::time_point time);

/// "YYYY-MM-DD".
std::string DateText(const CalendarDate& date);

/// The calendar date a "YYYY-MM-DD" text names; nothing for any other text or a day the
/// calendar lacks.
std::optional<CalendarDate> DateOfText(std::string_view text);

}  // namespace quillmark
