#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillmark {

// The bands and modes the program knows, one table each: a new band or mode is one row.
// Unused places of a row's lists are empty.

/// A band: its name as lines hold it, the whole-megahertz parts of the frequencies the import
/// puts in it, and whether manual entry offers it.
struct KnownBand {
    std::string_view name;
    std::array<std::string_view, 2> megahertz;
    bool offeredForEntry = false;
};

/// In the order of the entry list.
inline constexpr std::array<KnownBand, 12> kKnownBands = {{
    {"160M", {"1"}, true},
    {"80M", {"3"}, true},
    {"40M", {"7"}, true},
    {"30M", {"10"}, true},
    {"20M", {"14"}, true},
    {"17M", {"18"}, true},
    {"15M", {"21"}, true},
    {"12M", {"24"}, true},
    {"10M", {"28", "29"}, true},
    {"6M", {"50"}, true},
    {"2M", {"144", "145"}, true},
    {"70CM", {}, true},
}};

/// The place of a mode the table lacks in the order within a band.
inline constexpr int kOtherModeRank = 4;

/// A mode: its name as lines hold it, its place in the order within a band (1 first), the
/// ADIF modes the import turns into it (exact case), and whether manual entry offers it.
struct KnownMode {
    std::string_view name;
    int rank = kOtherModeRank;
    std::array<std::string_view, 5> adifModes;
    bool offeredForEntry = false;
};

/// In the order of the entry list.
inline constexpr std::array<KnownMode, 4> kKnownModes = {{
    {"CW", 2, {"CW"}, true},
    {"PHONE", 1, {"SSB", "SSTV", "AM", "FM", "PHONE"}, true},
    {"RTTY", 3, {}, true},
    {"SAT", kOtherModeRank, {}, true},
}};

/// What the import makes of an ADIF mode that no row names.
inline constexpr std::string_view kOtherAdifMode = "RTTY";

/// The band and mode lists of manual entry, in their order.
std::vector<std::string_view> EntryBands();
std::vector<std::string_view> EntryModes();

/// The band of a frequency's whole-megahertz part ("14" gives "20M"); empty for any other.
std::string_view BandOfMegahertz(std::string_view wholeMegahertz);

/// The mode the import writes for an ADIF mode, compared exactly (SSB gives PHONE).
std::string_view ModeOfAdifMode(std::string_view adifMode);

/// The place of a mode in the order within a band, compared exactly: PHONE 1, CW 2, RTTY 3,
/// anything else 4.
int RankOfMode(std::string_view mode);

}  // namespace quillmark
