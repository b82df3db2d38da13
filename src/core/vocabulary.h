#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillmark {

// The bands and modes the program knows, one table each: a new band or mode is one row.
// Unused places of a row's lists are empty.

/// A band: its name as lines hold it, the whole-megahertz parts of the frequencies the import
/// puts in it by the megahertz table, whether manual entry offers it, and its frequency range
/// in kilohertz (both ends included), tried for a frequency the megahertz table does not place.
struct KnownBand {
    std::string_view name;
    std::array<std::string_view, 2> megahertz;
    bool offeredForEntry = false;
    unsigned lowKilohertz = 0;
    unsigned highKilohertz = 0;
};

/// The entry list's bands in its order; then the bands only a frequency gives.
inline constexpr std::array<KnownBand, 13> kKnownBands = {{
    {"160M", {"1"}, true, 1800, 2000},
    {"80M", {"3"}, true, 3500, 4000},
    {"40M", {"7"}, true, 7000, 7300},
    {"30M", {"10"}, true, 10100, 10150},
    {"20M", {"14"}, true, 14000, 14350},
    {"17M", {"18"}, true, 18068, 18168},
    {"15M", {"21"}, true, 21000, 21450},
    {"12M", {"24"}, true, 24890, 24990},
    {"10M", {"28", "29"}, true, 28000, 29700},
    {"6M", {"50"}, true, 50000, 54000},
    {"2M", {"144", "145"}, true, 144000, 148000},
    {"70CM", {}, true, 420000, 450000},
    {"60M", {}, false, 5060, 5450},
}};

/// The place of a mode the table lacks in the order within a band.
inline constexpr int kOtherModeRank = 4;

/// A mode: its name as lines hold it, its place in the order within a band (1 first), the
/// ADIF modes the import turns into it (upper case; a log's mode is compared in any case), and
/// whether manual entry offers it.
struct KnownMode {
    std::string_view name;
    int rank = kOtherModeRank;
    std::array<std::string_view, 8> adifModes;
    bool offeredForEntry = false;
};

/// In the order of the entry list. USB and LSB are how older logs write SSB; the DXCC rules
/// count digital voice for Phone, not for the Digital award.
inline constexpr std::array<KnownMode, 4> kKnownModes = {{
    {"CW", 2, {"CW"}, true},
    {"PHONE", 1, {"SSB", "USB", "LSB", "SSTV", "AM", "FM", "PHONE", "DIGITALVOICE"}, true},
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

/// The band whose range holds a frequency of `hertz`, plus a part of a hertz when
/// `pastWholeHertz`; empty when no band's range holds it.
std::string_view BandOfHertz(unsigned long long hertz, bool pastWholeHertz);

/// The mode the import writes for an ADIF mode, compared without regard to letter case and
/// surrounding blanks (ssb gives PHONE); a mode no row names gives RTTY.
std::string_view ModeOfAdifMode(std::string_view adifMode);

/// The place of a mode in the order within a band, compared exactly: PHONE 1, CW 2, RTTY 3,
/// anything else 4.
int RankOfMode(std::string_view mode);

}  // namespace quillmark
