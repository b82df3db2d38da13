#include "award/granted_credits.h"

#include "core/ascii.h"
#include "core/message_list.h"
#include "core/qso_line.h"
#include "storage/atomic_file.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

bool GrantedCredits::Grant(std::string_view entity, size_t column) {
    auto place = byKey_.find(entity);
    if (place == byKey_.end()) {
        place = byKey_.emplace(AsciiUpper(entity), Entity{std::string(entity), {}}).first;
    }
    if (place->second.columns.test(column)) {
        return false;
    }
    place->second.columns.set(column);
    ++count_;
    return true;
}

bool GrantedCredits::Has(std::string_view entity, size_t column) const {
    if (column >= kAwardColumnCount) {
        return false;
    }
    auto place = byKey_.find(entity);
    return place != byKey_.end() && place->second.columns.test(column);
}

bool GrantedCredits::HasAll(std::string_view entity, const QsoColumns& columns) const {
    for (size_t column : columns) {
        if (!Has(entity, column)) {
            return false;
        }
    }
    return true;
}

std::vector<GrantedSlot> GrantedCredits::Slots() const {
    std::vector<GrantedSlot> slots;
    slots.reserve(count_);
    for (const auto& [key, entity] : byKey_) {
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            if (entity.columns.test(column)) {
                slots.push_back({entity.name, column});
            }
        }
    }
    return slots;
}

std::filesystem::path GrantedCreditsPath(const std::filesystem::path& folder) {
    return folder / kGrantedCreditsFile;
}

namespace {

// The file keeps the names it was written with: the digital award stays "RTTY" there.
std::string_view StoredColumnName(size_t column) {
    return column >= kFirstModeColumn && column < kFirstBandColumn
               ? kAwardModes[column - kFirstModeColumn]
               : AwardColumnName(column);
}

std::optional<size_t> ColumnOfName(std::string_view name) {
    if (const auto column = AwardColumnOfName(name)) {
        return column;
    }
    return ModeColumn(name);  // "RTTY", the name the file keeps for the digital award
}

}  // namespace

std::string GrantedSlotLine(const GrantedSlot& slot) {
    return std::string(StoredColumnName(slot.column)) + "," + slot.entity;
}

std::optional<GrantedSlot> GrantedSlotOfLine(std::string_view line) {
    line = TrimBlanks(line);
    const size_t comma = line.find(',');
    const std::optional<size_t> column =
        comma == std::string_view::npos ? std::nullopt : ColumnOfName(line.substr(0, comma));
    const std::string_view entity = column ? TrimBlanks(line.substr(comma + 1)) : "";
    if (!column || entity.empty()) {
        return std::nullopt;
    }
    return GrantedSlot{std::string(entity), *column};
}

GrantedCreditsRead ReadGrantedCredits(const std::filesystem::path& folder) {
    GrantedCreditsRead result;
    const std::filesystem::path path = GrantedCreditsPath(folder);
    if (!PathExists(path)) {
        return result;
    }
    const std::vector<std::string> lines = ReadTextLines(path);
    std::vector<std::string> firstDamaged;
    size_t damaged = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = TrimBlanks(lines[i]);
        if (line.empty()) {
            continue;
        }
        const std::optional<GrantedSlot> slot = GrantedSlotOfLine(line);
        if (!slot) {
            if (++damaged <= kListedEntries) {
                firstDamaged.push_back("Line " + std::to_string(i + 1) + ": \"" + ShownText(line) +
                                       "\"");
            }
            continue;
        }
        result.credits.Grant(slot->entity, slot->column);
    }
    if (damaged > 0) {
        result.damagedLines =
            std::to_string(damaged) + (damaged == 1 ? " line" : " lines") + " of " +
            kGrantedCreditsFile +
            " skipped, not \"BAND or MODE,entity\":" + ListedEntries(firstDamaged, damaged) +
            (damaged == 1 ? "\nIt stays in " : "\nAll of them stay in ") +
            (folder / kGrantedCreditsFile).string() +
            " until the next import of granted credits replaces it.";
    }
    return result;
}

void WriteGrantedCredits(const std::filesystem::path& folder, const GrantedCredits& credits) {
    std::vector<std::string> lines;
    for (const GrantedSlot& slot : credits.Slots()) {
        lines.push_back(GrantedSlotLine(slot));
    }
    WriteLinesAtomically(GrantedCreditsPath(folder), lines);
}

}  // namespace quillmark
