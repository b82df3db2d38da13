#pragma once

#include <random>
#include <string>
#include <vector>

#include "core/qso_group.h"
#include "sheets/sheet_rows.h"

namespace quillmark::bench {

/// Lines like an imported log: the usual bands and modes, random calls, entity names up to
/// the full 25 columns. The same seed every time, so runs compare.
inline std::vector<QsoLine> TypicalLogLines(size_t count) {
    const char* bands[] = {"160M", " 80M", " 40M", " 30M", " 20M", " 17M",
                           " 15M", " 12M", " 10M", "  6M", "  2M", "70CM"};
    const char* modes[] = {"PHONE", "CW   ", "RTTY ", "SAT  "};
    const char* entities[] = {"United States of America", "Heard and McDonald Island", "Japan",
                              "Cura\347ao"};
    std::mt19937 random(42);
    auto letter = [&] { return std::string(1, static_cast<char>('A' + random() % 26)); };
    std::vector<QsoLine> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string call = "K" + std::to_string(random() % 10) + letter() + letter() + letter();
        call.resize(16, ' ');
        std::string entity = entities[random() % 4];
        entity.resize(62, ' ');
        lines.push_back(std::string(bands[random() % 12]) + " " + modes[random() % 4] +
                        " 08-01-01 " + call + entity);
    }
    return lines;
}

/// The same log as one group.
inline QsoGroup TypicalLogGroup(size_t count) {
    QsoGroup group;
    for (auto& line : TypicalLogLines(count)) {
        group.Append(std::move(line));
    }
    return group;
}

/// The same log as sheet rows.
inline SheetRowList TypicalLogRows(size_t count) {
    return BuildSheetRows(TypicalLogGroup(count), QsoGroup{});
}

}  // namespace quillmark::bench
