#include "core/calendar_date.h"

#include <cstdio>

#include "core/ascii.h"

namespace quillmark {

namespace {

std::optional<int> TwoDigits(std::string_view text) {
    if (text.size() != 2 || !IsAsciiDigit(text[0]) || !IsAsciiDigit(text[1])) {
        return std::nullopt;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

int FullYearOf(int twoDigitYear, const CalendarDate& today) {
    // The century is not stored, and no QSO lies in the future: an old-timer's 1948 card must
    // not read as 2048.
    const int year = today.year - today.year % 100 + twoDigitYear;
    return year > today.year ? year - 100 : year;
}

std::string WidenYear(std::string_view twoCharacters, const CalendarDate& today) {
    const auto value = TwoDigits(twoCharacters);
    return value ? std::to_string(FullYearOf(*value, today)) : "20" + std::string(twoCharacters);
}

bool IsCalendarDate(const CalendarDate& date) {
    const std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    return date.month >= 1 && date.day >= 1 && ymd.ok();
}

std::optional<CalendarDate> DateOfFields(std::string_view year, std::string_view month,
                                         std::string_view day, const CalendarDate& today) {
    const auto yy = TwoDigits(year);
    const auto mm = TwoDigits(month);
    const auto dd = TwoDigits(day);
    if (!yy || !mm || !dd) {
        return std::nullopt;
    }
    return CalendarDate{FullYearOf(*yy, today), *mm, *dd};
}

CalendarDate UtcDateOf(std::chrono::system_clock::time_point time) {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(time)};
    return CalendarDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day()))};
}

std::string DateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> DateOfText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [text](size_t at, size_t length) {
        int value = 0;
        for (char c : text.substr(at, length)) {
            if (!IsAsciiDigit(c)) {
                return -1;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
    return IsCalendarDate(date) ? std::optional(date) : std::nullopt;
}

}  // namespace quillmark
