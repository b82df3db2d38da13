#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "core/clock.h"
#include "support/time_zone.h"

namespace quillmark {
namespace {

using namespace std::chrono;

TEST(Clock, TodayIsTheUtcDateOfTheClock) {
    EXPECT_EQ(UtcDateOf(sys_days{2024y / February / 29} + 23h + 59min),
              (CalendarDate{2024, 2, 29}));
}

CalendarDate LocalDateOf(system_clock::time_point time) {
    const std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

struct ZoneCase {
    const char* name;
    const char* rule;
    system_clock::time_point now;
    CalendarDate localDate;  // to show the zone's date is not the one taken
};

class TodayInZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TodayInZoneTest, TodayIsTheUtcDateWhateverTheLocalDate) {
    const ZoneCase& c = GetParam();
    const test::TimeZone zone(c.rule);
    ASSERT_EQ(LocalDateOf(c.now), c.localDate);
    EXPECT_EQ(TodayOf([&c] { return c.now; }), (CalendarDate{2026, 3, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TodayInZoneTest,
    ::testing::Values(
        // A morning in the far east is still the day before in UTC.
        ZoneCase{"EastMorning", "XST-14", sys_days{2026y / March / 1} + 11h, {2026, 3, 2}},
        // An evening in the far west is already the next day in UTC.
        ZoneCase{"WestEvening", "YST+12", sys_days{2026y / March / 1} + 10h, {2026, 2, 28}}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmark
