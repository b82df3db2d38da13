#pragma once

#include <chrono>
#include <functional>

#include "core/calendar_date.h"

namespace quillmark {

/// Where "now" comes from: the system clock in the program, a fixed time in tests. The window
/// and the command line take one, so every reader of today's date asks the same clock.
using Clock = std::function<std::chrono::system_clock::time_point()>;

/// The system's clock.
Clock SystemClock();

/// Today's date by the clock: the UTC date, as logs date their QSOs. The entry fields start
/// from it and the check measures "the future" from it, so a QSO entered with the default date
/// never lies in the future, east or west of Greenwich.
CalendarDate TodayOf(const Clock& clock);

}  // namespace quillmark
