/*
 * Works out how far each award of the table has come and prints the result as text. CountColumns
 * merges granted, pending and newly claimed slots by entity into totals per column, over all
 * entities and over the current ones. AwardStandings builds these totals once, turns them into
 * three counts per rule through CountOf and finds what the last count still lacks, through
 * NextStep or, for band awards, NextBandStep. AwardStandingsText works from the finished standings
 * alone. The three levels are cumulative, so no count is lower than the one before it.
 */
#include "award/award_standings.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>

#include "core/ascii.h"
#include "core/fixed_width.h"

namespace quillmark {

namespace {

// The three counts, each over more slots than the one before.
enum Level { kGranted, kAfterPending, kIfGranted, kLevelCount };

using Slots = std::bitset<kAwardColumnCount>;

// One entity's slots as a bit per award column, so a slot that several sources name still counts
// once.
struct EntitySlots {
    bool deleted = false;
    std::array<Slots, kLevelCount> levels{};
};

// Per level, per column: the entities counted all-time and the current ones.
struct ColumnTotals {
    std::array<ColumnCounts, kLevelCount> allTime{};
    std::array<ColumnCounts, kLevelCount> current{};

    size_t Of(Level level, size_t column, bool allTimeCount) const {
        return (allTimeCount ? allTime : current)[level][column];
    }
};

// Gathers the sources under one upper-case key first and counts afterwards, because a slot may
// come from more than one of them. An entity granted in one column, pending in that and a second,
// and claimed in a third adds 1, 2 and 3 slots at the three levels.
ColumnTotals CountColumns(const StandingSlots& slots, const EntityStatus& status) {
    std::map<std::string, EntitySlots> entities;  // upper-case name -> slots
    const auto entity = [&](const std::string& name) -> EntitySlots& {
        auto [place, added] = entities.try_emplace(AsciiUpper(name));
        if (added) {
            place->second.deleted = status.IsDeleted(name);
        }
        return place->second;
    };
    for (const GrantedSlot& slot : slots.granted.Slots()) {
        entity(slot.entity).levels[kGranted].set(slot.column);
    }
    for (const GrantedSlot& slot : slots.pending.Slots()) {
        entity(slot.entity).levels[kAfterPending].set(slot.column);
    }
    for (const AwardGridRow& row : slots.application.rows) {
        EntitySlots& claimed = entity(row.entity);
        // A row of the grid can mark the entity deleted but never clears a mark set before.
        claimed.deleted = claimed.deleted || row.deleted;
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            // A cell above one is still a single slot, and columns without an award are left out.
            if (row.counts[column] > 0 && HasAward(column)) {
                claimed.levels[kIfGranted].set(column);
            }
        }
    }
    ColumnTotals totals;
    for (auto& [key, found] : entities) {
        // The order matters: pending takes in granted first, so the last level receives both
        // through it.
        found.levels[kAfterPending] |= found.levels[kGranted];
        found.levels[kIfGranted] |= found.levels[kAfterPending];
        for (size_t level = 0; level < kLevelCount; ++level) {
            for (size_t column = 0; column < kAwardColumnCount; ++column) {
                if (found.levels[level][column]) {
                    ++totals.allTime[level][column];
                    totals.current[level][column] += found.deleted ? 0 : 1;
                }
            }
        }
    }
    return totals;
}

std::vector<size_t> AllBands(const AwardRule& rule) {
    std::vector<size_t> bands = rule.columns;
    bands.insert(bands.end(), rule.furtherColumns.begin(), rule.furtherColumns.end());
    return bands;
}

// Reads one rule's count at one level from the totals. The target matters to band awards alone,
// where the result is a number of bands and not of entities: with a target of 100, bands at 120,
// 100 and 99 count as 2.
size_t CountOf(const AwardRule& rule, const ColumnTotals& totals, Level level, size_t target) {
    size_t count = 0;
    switch (rule.measure) {
        case AwardMeasure::Column:
            // ReadCounts gives a Column rule exactly one column, so front() has an element.
            return totals.Of(level, rule.columns.front(), rule.allTime);
        case AwardMeasure::Sum:
            for (size_t column : rule.columns) {
                count += totals.Of(level, column, rule.allTime);
            }
            return count;
        case AwardMeasure::Bands:
            for (size_t column : AllBands(rule)) {
                count += totals.Of(level, column, rule.allTime) >= target ? 1 : 0;
            }
            return count;
    }
    return count;
}

bool CountsFromCurrentEntities(const AwardRule& rule) {
    return std::any_of(rule.steps.begin(), rule.steps.end(),
                       [](const AwardStep& step) { return step.kind == AwardStep::Kind::Current; });
}

// The first group of bands must all reach the target; then each further band is a step.
void NextBandStep(const AwardRule& rule, const ColumnTotals& totals, size_t target,
                  AwardStanding& standing) {
    // The shortfalls of the first group add up: at a target of 100, bands at 110, 90 and 80 lack 0
    // + 10 + 20 = 30. Taking the smaller of target and count keeps the unsigned difference from
    // wrapping when a band is past the target.
    size_t missing = 0;
    for (size_t column : rule.columns) {
        missing += target - std::min(target, totals.Of(kIfGranted, column, rule.allTime));
    }
    if (missing > 0) {
        standing.nextStep =
            std::to_string(rule.columns.size()) + " bands at " + std::to_string(target);
        standing.missing = missing;
        return;
    }
    standing.nextStep = kAllStepsReached;
    for (size_t column : rule.furtherColumns) {
        const size_t count = totals.Of(kIfGranted, column, rule.allTime);
        // Picks the further band nearest to the target; on a tie the earlier one stays. A missing
        // of 0 means none is chosen yet, since a chosen band lacks at least 1.
        if (count < target && (standing.missing == 0 || target - count < standing.missing)) {
            standing.nextStep = "+" + std::string(AwardColumnName(column));
            standing.missing = target - count;
        }
    }
}

}  // namespace

std::vector<AwardStanding> AwardStandings(const StandingSlots& slots, const AwardRules& rules,
                                          const EntityStatus& status) {
    const ColumnTotals totals = CountColumns(slots, status);
    const size_t currentEntities = status.CurrentCount();
    std::vector<AwardStanding> standings;
    for (const AwardRule& rule : rules) {
        // A band of the 5-Band DXCC counts once it reaches the award's first step.
        const size_t target = NextStep(rule.steps, 0, currentEntities).value_or(0);
        AwardStanding standing;
        standing.award = rule.name;
        standing.granted = CountOf(rule, totals, kGranted, target);
        standing.afterPending = CountOf(rule, totals, kAfterPending, target);
        standing.ifGranted = CountOf(rule, totals, kIfGranted, target);
        standing.currentOnly = !rule.allTime;
        if (rule.measure == AwardMeasure::Bands && target == 0) {
            standing.nextStep = kStepUnknown;
        } else if (rule.measure == AwardMeasure::Bands) {
            NextBandStep(rule, totals, target, standing);
        } else if (const auto next = NextStep(rule.steps, standing.ifGranted, currentEntities)) {
            standing.nextStep = std::to_string(*next);
            // NextStep returns only values above the count it is given, so this difference is at
            // least 1.
            standing.missing = *next - standing.ifGranted;
        } else {
            // Finding no next step has two readings: the last one is reached, or steps taken from
            // the current entities can't be evaluated because their number is 0.
            standing.nextStep = currentEntities == 0 && CountsFromCurrentEntities(rule)
                                    ? kStepUnknown
                                    : kAllStepsReached;
        }
        standings.push_back(std::move(standing));
    }
    return standings;
}

std::string AwardStandingsText(const std::vector<AwardStanding>& standings) {
    const std::array<std::string_view, 6> headers = {"Award",      "Granted",   "After pending",
                                                     "If granted", "Next step", "Missing"};
    std::vector<std::array<std::string, 6>> cells;
    for (const AwardStanding& s : standings) {
        cells.push_back({s.award, std::to_string(s.granted), std::to_string(s.afterPending),
                         std::to_string(s.ifGranted), s.nextStep,
                         s.missing > 0 ? std::to_string(s.missing) : std::string("-")});
    }
    // Each width is the longest of the heading and its cells, so all rows must be known before the
    // first is appended.
    std::array<size_t, 6> widths{};
    for (size_t i = 0; i < widths.size(); ++i) {
        widths[i] = headers[i].size();
        for (const auto& row : cells) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    std::string out;
    // Generic because the headings are string views and the cells are strings.
    const auto appendRow = [&](const auto& row) {
        AppendLeftAligned(out, row[0], widths[0]);
        for (size_t i = 1; i < row.size(); ++i) {
            out += "  ";
            AppendRightAligned(out, row[i], widths[i]);
        }
        out += '\n';
    };
    appendRow(headers);
    for (const auto& row : cells) {
        appendRow(row);
    }
    out +=
        "\nIf granted: with the slots the two lists claim now. Missing: slots from that count "
        "to the next step.\n";
    std::string currentOnly;
    for (const AwardStanding& s : standings) {
        if (s.currentOnly) {
            currentOnly += (currentOnly.empty() ? "" : ", ") + s.award;
        }
    }
    if (!currentOnly.empty()) {
        out += "Deleted entities count for the others, never for " + currentOnly + ".\n";
    }
    return out;
}

}  // namespace quillmark
