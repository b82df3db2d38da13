#include "award/needed_entities.h"

#include <algorithm>
#include <unordered_map>

#include "award/entity_award_states.h"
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
    return NeededEntities(award, sources, EntityAwardStates(award, sources));
}

std::vector<NeededEntity> NeededEntities(const NeededAward& award, const NeededSources& sources,
                                         const std::vector<EntityAwardSlots>& states) {
    std::vector<NeededEntity> needed;
    std::unordered_map<std::string, size_t> neededByName;  // upper-case name -> index
    for (const EntityAwardSlots& entity : states) {
        if (entity.state != EntityAwardState::Needed) {
            continue;
        }
        NeededEntity found{entity.entity, entity.prefix, entity.continent, {}, {}};
        for (size_t i = 0; i < award.columns.size(); ++i) {
            if (entity.slotStates[i] == SlotState::Neither) {
                found.columns.push_back(award.columns[i]);
            }
        }
        neededByName.emplace(AsciiUpper(found.entity), needed.size());
        needed.push_back(std::move(found));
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
