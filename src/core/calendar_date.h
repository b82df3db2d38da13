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

/// A stored two-character year widened to four: 51-99 give 1951-1999, 00-50 give 2000-2050.
/// Text that is not two digits gets "20" in front, so a year check refuses it rather than
/// guessing.
std::string WidenYear(std::string_view twoCharacters);

/// The date a QSO line holds: two digits each for year, month and day, the year widened as
/// WidenYear widens it. Nothing
/// when a field is not two digits; the date may still be no calendar date.
std::optional<CalendarDate> DateOfFields(std::string_view year, std::string_view month,
                                         std::string_view day);

/// The UTC date of a point in time: logs keep their dates in UTC.
CalendarDate UtcDateOf(std::chrono::system_clock::time_point time);

/// "YYYY-MM-DD".
std::string DateText(const CalendarDate& date);

/// The calendar date a "YYYY-MM-DD" text names; nothing for any other text or a day the
/// calendar lacks.
std::optional<CalendarDate> DateOfText(std::string_view text);

}  // namespace quillmark
