#include "core/clock.h"

namespace quillmark {

Clock SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

CalendarDate TodayOf(const Clock& clock) {
    return UtcDateOf(clock());
}

}  // namespace quillmark
