#include "core/vocabulary.h"

#include <algorithm>

#include "core/ascii.h"

namespace quillmark {
namespace {

// Whether a list names the text; its empty places name nothing.
template <size_t N>
bool Names(const std::array<std::string_view, N>& list, std::string_view text) {
    return !text.empty() && std::find(list.begin(), list.end(), text) != list.end();
}

template <typename Row, size_t N>
std::vector<std::string_view> EntryNames(const std::array<Row, N>& table) {
    std::vector<std::string_view> names;
    for (const Row& row : table) {
        if (row.offeredForEntry) {
            names.push_back(row.name);
        }
    }
    return names;
}

}  // namespace

std::vector<std::string_view> EntryBands() {
    return EntryNames(kKnownBands);
}

std::vector<std::string_view> EntryModes() {
    return EntryNames(kKnownModes);
}

std::string_view BandOfMegahertz(std::string_view wholeMegahertz) {
    for (const KnownBand& band : kKnownBands) {
        if (Names(band.megahertz, wholeMegahertz)) {
            return band.name;
        }
    }
    return {};
}

std::string_view BandOfHertz(unsigned long long hertz, bool pastWholeHertz) {
    for (const KnownBand& band : kKnownBands) {
        const unsigned long long low = band.lowKilohertz * 1000ULL;
        const unsigned long long high = band.highKilohertz * 1000ULL;
        if (hertz >= low && (hertz < high || (hertz == high && !pastWholeHertz))) {
            return band.name;
        }
    }
    return {};
}

std::string_view ModeOfAdifMode(std::string_view adifMode) {
    const std::string_view mode = TrimBlanks(adifMode);
    for (const KnownMode& row : kKnownModes) {
        for (std::string_view name : row.adifModes) {
            if (!name.empty() && EqualIgnoringAsciiCase(name, mode)) {
                return row.name;
            }
        }
    }
    return kOtherAdifMode;
}

int RankOfMode(std::string_view mode) {
    for (const KnownMode& row : kKnownModes) {
        if (row.name == mode) {
            return row.rank;
        }
    }
    return kOtherModeRank;
}

}  // namespace quillmark
