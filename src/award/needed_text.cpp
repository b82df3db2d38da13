#include "award/needed_text.h"

#include <algorithm>
#include <array>

#include "core/csv_field.h"
#include "core/fixed_width.h"

namespace quillmark {

namespace {}  // namespace

std::string NeededCountText(const NeededAward& award, const std::vector<NeededEntity>& needed) {
    const auto plural = [](size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::string line = "Still needed for " + award.name + ": ";
    if (award.columns.size() > 1) {
        size_t slots = 0;
        for (const NeededEntity& entity : needed) {
            slots += entity.columns.size();
        }
        line += plural(slots, "slot", "slots") + " of ";
    }
    return line + plural(needed.size(), "current entity", "current entities") + ".";
}

std::string NeededSlotsText(const std::vector<size_t>& columns) {
    std::string text;
    for (size_t column : columns) {
        text += (text.empty() ? "" : " ") + std::string(AwardColumnName(column));
    }
    return text;
}

std::string UnclaimedQsoText(const std::vector<UnclaimedQso>& unclaimed) {
    if (unclaimed.empty()) {
        return "";
    }
    std::string text =
        "No. " + std::to_string(unclaimed.front().row) + ": " + unclaimed.front().reason;
    if (unclaimed.size() > 1) {
        text += " (and " + std::to_string(unclaimed.size() - 1) + " more)";
    }
    return text;
}

std::string NeededText(const NeededAward& award, const std::vector<NeededEntity>& needed) {
    constexpr size_t kFields = 5;
    const std::array<std::string, kFields> headers = {"Entity", "Prefix", "Continent", "Slots",
                                                      "QSO that claims nothing"};
    std::vector<std::array<std::string, kFields>> cells;
    cells.reserve(needed.size());
    for (const NeededEntity& entity : needed) {
        cells.push_back({entity.entity, entity.prefix, entity.continent,
                         NeededSlotsText(entity.columns), UnclaimedQsoText(entity.unclaimed)});
    }
    std::array<size_t, kFields> widths{};
    for (size_t i = 0; i < kFields; ++i) {
        widths[i] = headers[i].size();
        for (const auto& row : cells) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::string out = NeededCountText(award, needed) + "\n";
    if (needed.empty()) {
        return out;
    }
    out += '\n';
    const auto appendRow = [&](const std::array<std::string, kFields>& row) {
        std::string line;
        for (size_t i = 0; i < kFields; ++i) {
            AppendLeftAligned(line, row[i], widths[i]);
            line += "  ";
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    };
    appendRow(headers);
    for (const auto& row : cells) {
        appendRow(row);
    }
    return out;
}

std::string NeededCsv(const std::vector<NeededEntity>& needed) {
    std::string out = "Entity,Prefix,Continent,Slots,QSOs claiming nothing,First such QSO,Reason\n";
    for (const NeededEntity& entity : needed) {
        const bool any = !entity.unclaimed.empty();
        out += CsvField(entity.entity) + ',' + CsvField(entity.prefix) + ',' +
               CsvField(entity.continent) + ',' + NeededSlotsText(entity.columns) + ',' +
               std::to_string(entity.unclaimed.size()) + ',' +
               (any ? std::to_string(entity.unclaimed.front().row) : std::string()) + ',' +
               (any ? CsvField(entity.unclaimed.front().reason) : std::string()) + '\n';
    }
    return out;
}

}  // namespace quillmark
