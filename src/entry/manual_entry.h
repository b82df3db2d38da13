#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar_date.h"
#include "core/qso_group.h"
#include "core/qso_line.h"

namespace quillmark {

/// The text of the manual-entry fields, as single-byte text.
struct EntryFields {
    std::string call;
    std::string country;
    std::string year;  // four digits
    std::string month;
    std::string day;
    std::string band;
    std::string mode;
};

/// The line Add and Apply store: the manual form of the QSO line, the country as its entity
/// (71 characters with a two-digit month and day).
QsoLine BuildEntryLine(const EntryFields& fields);

/// What the check of Add and Apply found wanting; the window puts the focus where it says.
enum class EntryProblem { None, Call, Country };

/// Valid when the call is not empty and the country text is not the unknown entity "?????".
/// Nothing else counts.
EntryProblem CheckEntry(std::string_view call, std::string_view countryText);

/// The fields Edit QSO fills from a stored line: call and country trimmed, the year widened
/// against today (FullYearOf: in 2026, 00-26 give 2000-2026 and 27-99 give 1927-1999), month
/// and day as they stand, band and mode trimmed.
EntryFields FieldsFromLine(std::string_view line, const CalendarDate& today);

/// The date fields hold digits only.
bool IsDateFieldCharacter(char c);
bool IsAllDigits(std::string_view text);

/// A date field's text after the check on leaving it, and whether the focus may leave.
struct DateFieldCheck {
    std::string text;
    bool acceptable = false;
};

/// Year: exactly four digits.
bool YearAcceptable(std::string_view text);
/// Month and day: a one-digit value gets a leading "0"; then not empty, digits only, and
/// 1..12 (month) or 1..31 (day, whatever the month).
DateFieldCheck CheckMonth(std::string_view text);
DateFieldCheck CheckDay(std::string_view text);

enum class StepDirection { Up, Down };

/// The arrow-key steps. Year: empty (or not a number) starts at 2008, then one up or down,
/// without bounds except that it stays at or above 0. Month and day wrap (12 -> 01 going
/// up, 01 -> 12 going down; 31/01 for the day) and are shown with two digits.
std::string StepYear(std::string_view text, StepDirection direction);
std::string StepMonth(std::string_view text, StepDirection direction);
std::string StepDay(std::string_view text, StepDirection direction);

}  // namespace quillmark
