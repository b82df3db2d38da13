#pragma once

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "award/award_slots.h"
#include "core/qso_groups.h"
#include "core/qso_line.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "program_folder.h"

namespace quillmark::bench {

/// The shipped entity table, loaded once.
inline const EntityLoadResult& Shipped() {
    static const EntityLoadResult loaded = LoadEntityTable(bench::ProgramFolder());
    return loaded;
}

/// Sheets of a long-time applicant: calls made from the entities' primary prefixes, every
/// award band and mode, dates over thirty years; one row in `multipleEvery` in the multiple
/// group (none when 0), the rest in the single group, in its order. The same seed every time,
/// so runs compare.
inline QsoGroups Sheets(size_t count, unsigned multipleEvery = 5) {
    std::vector<const EntityRecord*> named;
    for (const EntityRecord& record : Shipped().table) {
        const bool plain =
            std::all_of(record.primaryPrefix.begin(), record.primaryPrefix.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        if (!record.adifCode.empty() && plain) {
            named.push_back(&record);
        }
    }
    std::mt19937 random(42);
    auto letter = [&] { return static_cast<char>('A' + random() % 26); };
    auto twoDigits = [](unsigned value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
    };
    QsoGroup single;
    QsoGroups groups;
    for (size_t i = 0; i < count; ++i) {
        const EntityRecord& entity = *named[random() % named.size()];
        const std::string call =
            entity.primaryPrefix + std::to_string(random() % 10) + letter() + letter() + letter();
        const std::string band(i % 13 == 12 ? "70CM" : kAwardBands[random() % kAwardBands.size()]);
        const std::string mode(kAwardModes[random() % kAwardModes.size()]);
        const std::string yearText = std::to_string(1995 + random() % 30);
        QsoLine line = FormatQsoLine({band, mode, yearText, twoDigits(1 + random() % 12),
                                      twoDigits(1 + random() % 28), call, entity.name},
                                     LineForm::Import);
        if (multipleEvery != 0 && random() % multipleEvery == 0) {
            groups.multiple.Append(std::move(line));
        } else {
            single.Append(std::move(line));
        }
    }
    groups.single.MergeOrdered(single);
    return groups;
}

}  // namespace quillmark::bench
