#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "core/qso_key.h"
#include "core/qso_line.h"

namespace quillmark {
namespace {

QsoLine ImportLine(std::string_view band, std::string_view mode, std::string_view year,
                   std::string_view call, std::string_view entity = "Japan") {
    return FormatQsoLine({band, mode, year, "03", "04", call, entity}, LineForm::Import);
}

QsoLine ManualLine(std::string_view band, std::string_view mode, std::string_view year,
                   std::string_view call, std::string_view entity = "Japan") {
    return FormatQsoLine({band, mode, year, "03", "04", call, entity}, LineForm::Manual);
}

struct KeyCase {
    const char* name;
    QsoLine a;
    QsoLine b;
    bool same;
};

class QsoKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(QsoKeyTest, SameQsoExactlyWhenBandModeDateAndCallAgree) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(QsoKey::Of(c.a) == QsoKey::Of(c.b), c.same) << c.a << "\n" << c.b;
    if (c.same) {
        EXPECT_EQ(QsoKey::Hash{}(QsoKey::Of(c.a)), QsoKey::Hash{}(QsoKey::Of(c.b)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QsoKeyTest,
    ::testing::Values(KeyCase{"SameLine", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("20M", "CW", "2024", "JA1ABC"), true},
                      KeyCase{"LetterCaseAside", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("20m", "cw", "2024", "ja1abc"), true},
                      KeyCase{"ImportAndManualForms", ImportLine("70CM", "PHONE", "2024", "JA1ABC"),
                              ManualLine("70CM", "PHONE", "2024", "JA1ABC"), true},
                      KeyCase{"EntityAside", ImportLine("20M", "CW", "2024", "JA1ABC", "Japan"),
                              ImportLine("20M", "CW", "2024", "JA1ABC", "Ogasawara"), true},
                      KeyCase{"SixteenthCallCharacterAside",
                              ManualLine("20M", "CW", "2024", "ABCDEFGHIJKLMNOP"),
                              ImportLine("20M", "CW", "2024", "ABCDEFGHIJKLMNO"), true},
                      KeyCase{"AYearApart", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("20M", "CW", "2025", "JA1ABC"), false},
                      KeyCase{"ACenturyApartIsTheSameStoredYear",
                              ImportLine("20M", "CW", "1999", "JA1ABC"),
                              ImportLine("20M", "CW", "2099", "JA1ABC"), true},
                      KeyCase{"OtherBand", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("2M", "CW", "2024", "JA1ABC"), false},
                      KeyCase{"OtherMode", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("20M", "RTTY", "2024", "JA1ABC"), false},
                      KeyCase{"OtherCall", ImportLine("20M", "CW", "2024", "JA1ABC"),
                              ImportLine("20M", "CW", "2024", "JA1ABD"), false},
                      KeyCase{"CallThatExtendsAnother", ImportLine("20M", "CW", "2024", "JA1AB"),
                              ImportLine("20M", "CW", "2024", "JA1ABC"), false},
                      KeyCase{"ShortLineAgainstEmptyFields", QsoLine("20M"),
                              ImportLine("20M", "", "", ""), false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(QsoKey, DifferentDaysAndMonthsAreDifferentQsos) {
    const QsoLine base = ImportLine("20M", "CW", "2024", "JA1ABC");
    QsoLine otherDay = base;
    otherDay[18] = '5';
    QsoLine otherMonth = base;
    otherMonth[15] = '5';
    const std::unordered_set<QsoKey, QsoKey::Hash> keys{QsoKey::Of(base), QsoKey::Of(otherDay),
                                                        QsoKey::Of(otherMonth)};
    EXPECT_EQ(keys.size(), 3u);
}

}  // namespace
}  // namespace quillmark
