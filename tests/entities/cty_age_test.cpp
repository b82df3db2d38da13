#include "entities/cty_age.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

constexpr CalendarDate kVersion{2023, 5, 2};

TEST(CtyAge, AnOldCountryFileIsNamedWithItsAgeAndWhatToDo) {
    struct Case {
        CalendarDate today;
        const char* age;  // nullptr: no advice
    } cases[] = {
        {{2023, 5, 2}, nullptr},     {{2023, 11, 1}, nullptr},  // five whole months
        {{2023, 11, 2}, "6 months"}, {{2025, 5, 1}, "23 months"}, {{2025, 5, 2}, "2 years"},
        {{2026, 12, 18}, "3 years"}, {{2020, 1, 1}, nullptr},  // a clock before the file
    };
    for (const Case& c : cases) {
        const auto advice = CtyAgeAdvice(kVersion, c.today);
        if (c.age == nullptr) {
            EXPECT_FALSE(advice) << DateText(c.today);
            continue;
        }
        ASSERT_TRUE(advice) << DateText(c.today);
        EXPECT_EQ(*advice, "cty.dat is " + std::string(c.age) +
                               " old (version 2023-05-02): calls given out since may look up "
                               "wrongly. Put a newer cty.dat (www.country-files.com) in the "
                               "program folder, in place of the old file or of its link: your "
                               "copy takes precedence");
    }
    EXPECT_FALSE(CtyAgeAdvice(std::nullopt, {2026, 12, 18}));
}

TEST(CtyAge, WholeMonthsCountTheDayOfTheMonth) {
    EXPECT_EQ(WholeMonthsBetween({2024, 1, 31}, {2024, 2, 29}), 0);
    EXPECT_EQ(WholeMonthsBetween({2024, 1, 31}, {2024, 3, 31}), 2);
    EXPECT_EQ(WholeMonthsBetween({2024, 12, 15}, {2025, 1, 15}), 1);
    EXPECT_EQ(WholeMonthsBetween({2025, 1, 15}, {2024, 12, 15}), 0);
}

}  // namespace
}  // namespace quillmark
