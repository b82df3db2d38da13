#pragma once

#include <optional>
#include <string>

#include "core/calendar_date.h"

namespace quillmark {

/// A country file this many whole months old or older is named as old, with what to do.
inline constexpr int kCtyOldAfterMonths = 6;

/// The whole months from one date to a later one (0 when `to` is not later).
int WholeMonthsBetween(const CalendarDate& from, const CalendarDate& to);

/// The advice for a cty.dat whose version date lies kCtyOldAfterMonths or more before today:
/// its age, and how to put a newer file in place. Nothing for a newer file or one without a
/// version date.
std::optional<std::string> CtyAgeAdvice(const std::optional<CalendarDate>& version,
                                        const CalendarDate& today);

}  // namespace quillmark
