#include "award/award_grid.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "award/pending_slot_set.h"
#include "core/ascii.h"
#include "core/calendar_date.h"
#include "core/qso_groups.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

bool IsUnknownEntity(std::string_view entity) {
    return entity.empty() || entity == kUnknownEntity;
}

// The fields of a row the grid reads, as the sheet rows hold them.
struct GridFields {
    std::string_view entity;
    std::string_view band;
    std::string_view mode;
    std::string_view year;
    std::string_view month;
    std::string_view day;
};

GridFields FieldsOf(const SheetRow& row) {
    return {row.entity, row.band, row.mode, row.year, row.month, row.day};
}

GridFields FieldsOf(std::string_view line) {
    return {EntityOf(line),
            BandOf(line),
            ModeOf(line),
            TrimBlanks(YearOf(line)),
            TrimBlanks(MonthOf(line)),
            TrimBlanks(DayOf(line))};
}

// A CW or satellite QSO made before that award began claims no slot of it.
QsoColumns ColumnsOfRow(const GridFields& row, const CalendarDate& today) {
    return DatedColumns(ColumnsOfQso(row.band, row.mode),
                        DateOfFields(row.year, row.month, row.day, today));
}

QsoColumns ColumnsOfRow(const SheetRow& row, const CalendarDate& today) {
    return ColumnsOfRow(FieldsOf(row), today);
}

// Where an entity stands: its place in the Country list, or after every listed entity.
constexpr size_t kUnlisted = std::numeric_limits<size_t>::max();

struct PlacedRow {
    size_t place = kUnlisted;
    std::string key;  // upper case, orders the unlisted entities
    AwardGridRow row;
};

// The grid of the rows `forEachRow` gives, in sheet order, as GridFields.
template <typename ForEachRow>
AwardGrid GridOfRows(ForEachRow&& forEachRow, const std::vector<bool>& claiming,
                     const CountryList& countries, const CalendarDate& today,
                     const EntityStatus& status) {
    std::unordered_map<std::string, size_t> countryPlace;
    for (size_t i = 0; i < countries.size(); ++i) {
        countryPlace.try_emplace(AsciiUpper(countries[i]), i);
    }

    AwardGrid grid;
    std::vector<PlacedRow> placed;
    std::unordered_map<std::string, size_t> rowOfEntity;  // upper-case name -> index in placed
    std::string key;
    size_t i = 0;
    forEachRow([&](const GridFields& row) {
        if (IsUnknownEntity(row.entity)) {
            ++grid.unknownEntityQsos;
        } else if (!claiming[i]) {
            ++grid.rejectedQsos;
        } else {
            key = AsciiUpper(row.entity);
            auto [found, added] = rowOfEntity.try_emplace(key, placed.size());
            if (added) {
                auto place = countryPlace.find(key);
                placed.push_back(
                    {place != countryPlace.end() ? place->second : kUnlisted, key,
                     AwardGridRow{std::string(row.entity), {}, status.IsDeleted(row.entity)}});
            }
            ColumnCounts& counts = placed[found->second].row.counts;
            for (size_t column : ColumnsOfRow(row, today)) {
                ++counts[column];
            }
        }
        ++i;
    });

    std::sort(placed.begin(), placed.end(), [](const PlacedRow& a, const PlacedRow& b) {
        if (a.row.deleted != b.row.deleted) {
            return b.row.deleted;
        }
        return a.place != b.place ? a.place < b.place : a.key < b.key;
    });
    grid.rows.reserve(placed.size());
    for (PlacedRow& entry : placed) {
        const bool current = !entry.row.deleted;
        grid.deletedEntities += current ? 0 : 1;
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            if (entry.row.counts[column] > 0) {
                ++grid.totals[column];
                grid.currentTotals[column] += current ? 1 : 0;
                // The Challenge counts current entities only.
                if (current && IsChallengeColumn(column)) {
                    ++grid.challenge;
                }
            }
        }
        grid.rows.push_back(std::move(entry.row));
    }
    return grid;
}

}  // namespace

AwardGrid BuildAwardGrid(const SheetRowList& rows, const std::vector<bool>& claiming,
                         const CountryList& countries, const CalendarDate& today,
                         const EntityStatus& status) {
    return GridOfRows(
        [&rows](const auto& take) {
            for (const SheetRow& row : rows) {
                take(FieldsOf(row));
            }
        },
        claiming, countries, today, status);
}

AwardGrid BuildAwardGrid(const QsoGroup& single, const QsoGroup& multiple,
                         const std::vector<bool>& claiming, const CountryList& countries,
                         const CalendarDate& today, const EntityStatus& status) {
    return GridOfRows(
        [&](const auto& take) {
            ForEachSheetRow(single, multiple, [&take](size_t, GroupKind, const QsoLine& line) {
                take(FieldsOf(line));
            });
        },
        claiming, countries, today, status);
}

SlotState StateOf(const AwardGridRow& row, size_t column, const GrantedCredits& granted,
                  const PendingSlots* pending) {
    if (granted.Has(row.entity, column)) {
        return SlotState::Granted;
    }
    if (pending != nullptr && pending->ApplicationOf(row.entity, column)) {
        return SlotState::Pending;
    }
    // 70 cm QSOs are counted, but no band award is given for them.
    return row.counts[column] > 0 && HasAward(column) ? SlotState::New : SlotState::Neither;
}

NewCredits CountNewCredits(const AwardGrid& grid, const GrantedCredits& granted,
                           const PendingSlots* pending) {
    NewCredits result;
    for (const AwardGridRow& row : grid.rows) {
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            if (StateOf(row, column, granted, pending) != SlotState::New) {
                continue;
            }
            if (column == kMixedColumn) {
                ++result.entities;
            } else if (column < kFirstBandColumn) {
                ++result.modes;
            } else {
                ++result.bands;
            }
        }
    }
    return result;
}

std::vector<size_t> QsosOfSlot(const SheetRowList& rows, const std::vector<bool>& claiming,
                               const CalendarDate& today, std::string_view entity, size_t column) {
    std::vector<size_t> found;
    const std::string key = AsciiUpper(entity);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!claiming[i] || rows[i].entity.size() != key.size() ||
            AsciiUpper(rows[i].entity) != key) {
            continue;
        }
        QsoColumns columns = ColumnsOfRow(rows[i], today);
        if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
            found.push_back(i + 1);
        }
    }
    return found;
}

}  // namespace quillmark
