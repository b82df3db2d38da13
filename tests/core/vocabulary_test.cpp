#include <gtest/gtest.h>

#include "core/vocabulary.h"

namespace quillmark {
namespace {

TEST(Vocabulary, EntryListsKeepTheirItemsAndOrder) {
    EXPECT_EQ(EntryBands(),
              (std::vector<std::string_view>{"160M", "80M", "40M", "30M", "20M", "17M", "15M",
                                             "12M", "10M", "6M", "2M", "70CM"}));
    EXPECT_EQ(EntryModes(), (std::vector<std::string_view>{"CW", "PHONE", "RTTY", "SAT"}));
}

TEST(Vocabulary, AdifModesMapToPhoneCwAndRttyInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"SSB", "PHONE"},
        {"SSTV", "PHONE"},
        {"AM", "PHONE"},
        {"FM", "PHONE"},
        {"PHONE", "PHONE"},
        {"USB", "PHONE"},
        {"lsb", "PHONE"},
        {"ssb", "PHONE"},
        {" Ssb ", "PHONE"},
        {"CW", "CW"},
        {"cw", "CW"},
        {"CW ", "CW"},
        {"\tcw", "CW"},
        {"FT8", "RTTY"},
        {"PSK31", "RTTY"},
        {"SAT", "RTTY"},
        {"", "RTTY"},
        {"  ", "RTTY"},
        {"C W", "RTTY"},
        {"CWX", "RTTY"},
        {"US", "RTTY"},
        {"DIGITALVOICE", "PHONE"},
        {"digitalvoice", "PHONE"},
    };
    for (const auto& [mode, mapped] : cases) {
        EXPECT_EQ(ModeOfAdifMode(mode), mapped) << mode;
    }
}

}  // namespace
}  // namespace quillmark
