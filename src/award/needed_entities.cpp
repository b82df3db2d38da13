#include "award/needed_entities.h"

#include <algorithm>
#include <unordered_map>

#include "award/award_grid.h"
#include "award/entity_status.h"
#include "core/ascii.h"

namespace quillmark {

namespace {

std::vector<size_t> ColumnsOfRule(const AwardRule& rule) {
    std::vector<size_t> columns = rule.columns;
    columns.insert(columns.end(), rule.furtherColumns.begin(), rule.furtherColumns.end());
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

// The first record of every current entity's name: contest-only parts share the name of the
// entity they belong to and give no prefix of their own.
std::unordered_map<std::string, const EntityRecord*> RecordsByName(const EntityTable& table) {
    std::unordered_map<std::string, const EntityRecord*> byName;
    for (const EntityRecord& record : table) {
        if (!record.adifCode.empty() && !record.contestOnly) {
            byName.try_emplace(AsciiUpper(record.name), &record);
        }
    }
    return byName;
}

// Whether a rejected row would have counted for one of the columns, or counts for no award at
// all: either way the applicant may think it is the QSO the entity needs.
bool CouldClaim(const SheetRow& row, const std::vector<size_t>& columns) {
    const QsoColumns claimed = ColumnsOfQso(row.band, row.mode);
    return claimed.count == 0 || std::any_of(claimed.begin(), claimed.end(), [&](size_t c) {
               return std::find(columns.begin(), columns.end(), c) != columns.end();
           });
}

// The check's first error of each row, by row number; the findings come in row order.
std::unordered_map<size_t, const std::string*> FirstErrors(const SheetCheck& check) {
    std::unordered_map<size_t, const std::string*> errors;
    for (const Finding& finding : check.findings) {
        if (finding.row != 0 && finding.level == FindingLevel::Error) {
            errors.try_emplace(finding.row, &finding.text);
        }
    }
    return errors;
}

}  // namespace

std::optional<NeededAward> NeededAwardOfName(const AwardRules& rules, std::string_view name) {
    for (const AwardRule& rule : rules) {
        if (EqualIgnoringAsciiCase(rule.name, name)) {
            return NeededAward{rule.name, ColumnsOfRule(rule)};
        }
    }
    if (const auto column = AwardColumnOfName(name); column && HasAward(*column)) {
        return NeededAward{std::string(AwardColumnName(*column)), {*column}};
    }
    return std::nullopt;
}

std::string NeededAwardNames(const AwardRules& rules) {
    std::string names;
    for (const AwardRule& rule : rules) {
        names += (names.empty() ? "" : ", ") + rule.name;
    }
    return names;
}

std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources) {
    const EntityStatus status(sources.entities);
    const AwardGrid grid = BuildAwardGrid(sources.rows, sources.check.claiming, sources.countries,
                                          sources.check.today, status);
    std::unordered_map<std::string, const AwardGridRow*> claimed;
    for (const AwardGridRow& row : grid.rows) {
        claimed.try_emplace(AsciiUpper(row.entity), &row);
    }
    const auto records = RecordsByName(sources.entities);

    std::vector<NeededEntity> needed;
    std::unordered_map<std::string, size_t> neededByName;  // upper-case name -> index
    for (const std::string& name : sources.countries) {
        std::string key = AsciiUpper(name);
        const auto record = records.find(key);
        if (record == records.end() || status.IsDeleted(name) || neededByName.count(key) > 0) {
            continue;
        }
        const auto row = claimed.find(key);
        NeededEntity entity{name, record->second->primaryPrefix, record->second->continent, {}, {}};
        for (size_t column : award.columns) {
            const bool isNew = row != claimed.end() && row->second->counts[column] > 0;
            if (!isNew && !sources.granted.Has(name, column) &&
                !sources.pending.Has(name, column)) {
                entity.columns.push_back(column);
            }
        }
        if (!entity.columns.empty()) {
            neededByName.emplace(std::move(key), needed.size());
            needed.push_back(std::move(entity));
        }
    }

    const auto errors = FirstErrors(sources.check);
    for (size_t i = 0; i < sources.rows.size(); ++i) {
        const size_t rowNumber = i + 1;
        const auto error = errors.find(rowNumber);
        const auto entity = neededByName.find(AsciiUpper(sources.rows[i].entity));
        if (error == errors.end() || entity == neededByName.end()) {
            continue;
        }
        NeededEntity& found = needed[entity->second];
        if (CouldClaim(sources.rows[i], found.columns)) {
            found.unclaimed.push_back({rowNumber, *error->second});
        }
    }
    return needed;
}

}  // namespace quillmark
