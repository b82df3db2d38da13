/*
 * Converts between the separate fields of a manually entered QSO and its one-line text, and checks
 * and steps the date fields. Dates stay text throughout: a check or step parses the digits, works
 * on the number and hands text back. Nothing is stored between calls, so the functions can be
 * called in any order. Month and day share the same helpers and differ only in their upper limit,
 * while the year has its own rules.
 */
#include "entry/manual_entry.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/ascii.h"
#include "core/calendar_date.h"
#include "entities/entity_table.h"

namespace quillmark {
namespace {

// The whole number a text of digits holds; nothing for anything else or for a number too
// large to step.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    // Eighteen digits stay below 10^18, so the value fits in 64 bits, parsing cannot overflow and
    // a later step of one cannot either. Empty text needs its own test because IsAllDigits accepts
    // it.
    if (text.empty() || text.size() > 18 || !IsAllDigits(text)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string ZeroPadded(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

DateFieldCheck CheckTwoDigitField(std::string_view text, int highest) {
    DateFieldCheck check{std::string(text), false};
    // Padding comes before the check, so "7" becomes "07" and passes, while "0" becomes "00" and
    // fails. The padded text is returned even when it is not acceptable.
    if (check.text.size() == 1) {
        check.text.insert(0, "0");
    }
    auto value = WholeNumber(check.text);
    check.acceptable = check.text.size() == 2 && value && *value >= 1 && *value <= highest;
    return check;
}

// Month and day wrap: going up, highest or more gives 1; going down, 1 or less gives highest.
// Empty (or not a number) counts as 0 going up and as highest + 1 going down.
std::string StepWrapping(std::string_view text, StepDirection direction, int highest) {
    auto value = WholeNumber(text);
    if (direction == StepDirection::Up) {
        std::int64_t current = value.value_or(0);
        // With a highest of 12, "09" gives "10" and "12" gives "01".
        return ZeroPadded(current >= highest ? 1 : current + 1);
    }
    std::int64_t current = value.value_or(highest + 1);
    return ZeroPadded(current <= 1 ? highest : current - 1);
}

}  // namespace

QsoLine BuildEntryLine(const EntryFields& fields) {
    return FormatQsoLine({fields.band, fields.mode, fields.year, fields.month, fields.day,
                          fields.call, fields.country},
                         LineForm::Manual);
}

EntryProblem CheckEntry(std::string_view call, std::string_view countryText) {
    // The call is tested first, so when both are wrong the call is reported.
    if (call.empty()) {
        return EntryProblem::Call;
    }
    if (countryText == kUnknownEntity) {
        return EntryProblem::Country;
    }
    return EntryProblem::None;
}

EntryFields FieldsFromLine(std::string_view line, const CalendarDate& today) {
    EntryFields fields;
    fields.call = CallOf(line);
    fields.country = EntityOf(line);
    fields.year = WidenYear(YearOf(line), today);
    fields.month = MonthOf(line);
    fields.day = DayOf(line);
    fields.band = BandOf(line);
    fields.mode = ModeOf(line);
    return fields;
}

bool IsDateFieldCharacter(char c) {
    return IsAsciiDigit(c);
}

bool IsAllDigits(std::string_view text) {
    // True for empty text, so callers must test the length themselves.
    return std::all_of(text.begin(), text.end(), IsDateFieldCharacter);
}

bool YearAcceptable(std::string_view text) {
    return text.size() == 4 && IsAllDigits(text);
}

DateFieldCheck CheckMonth(std::string_view text) {
    return CheckTwoDigitField(text, 12);
}

DateFieldCheck CheckDay(std::string_view text) {
    // The month is not known here, so 31 passes whatever the month.
    return CheckTwoDigitField(text, 31);
}

std::string StepYear(std::string_view text, StepDirection direction) {
    // Text that is no number counts as 2008: up gives 2009, down 2007.
    std::int64_t year = WholeNumber(text).value_or(2008);
    if (direction == StepDirection::Up) {
        ++year;
    } else if (year > 0) {
        --year;
    }
    return std::to_string(year);
}

std::string StepMonth(std::string_view text, StepDirection direction) {
    return StepWrapping(text, direction, 12);
}

std::string StepDay(std::string_view text, StepDirection direction) {
    return StepWrapping(text, direction, 31);
}

}  // namespace quillmark
