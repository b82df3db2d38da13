#include "award/progress_text.h"

#include <algorithm>
#include <string_view>

#include "award/pending_slot_set.h"
#include "core/csv_field.h"
#include "core/fixed_width.h"

namespace quillmark {

namespace {

void AppendCsvLine(std::string& out, const std::string& first, const ColumnCounts& counts) {
    out += first;
    for (size_t count : counts) {
        out += ',';
        out += std::to_string(count);
    }
    out += '\n';
}

char MarkOf(SlotState state) {
    switch (state) {
        case SlotState::New:
            return '+';
        case SlotState::Granted:
            return 'g';
        case SlotState::Pending:
            return 'p';
        case SlotState::Neither:
            break;
    }
    return ' ';
}

void AppendTotalLine(std::string& out, std::string_view name, const ColumnCounts& counts,
                     size_t nameWidth, const ColumnCounts& widths) {
    AppendLeftAligned(out, name, nameWidth);
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        out += ' ';
        AppendRightAligned(out, std::to_string(counts[column]) + " ", widths[column]);
    }
    out += '\n';
}

std::string Plural(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The header, one line per entity with its cells as `cell` writes them, "Total", "Challenge".
template <typename Cell>
std::string CsvOf(const AwardGrid& grid, Cell&& cell) {
    std::string out = "Entity";
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        out += ',';
        out += AwardColumnName(column);
    }
    out += '\n';
    for (const AwardGridRow& row : grid.rows) {
        out += CsvField(EntityLabel(row.entity, row.deleted));
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            out += ',';
            out += cell(row, column);
        }
        out += '\n';
    }
    AppendCsvLine(out, "Total", grid.totals);
    if (grid.deletedEntities > 0) {
        AppendCsvLine(out, "Current", grid.currentTotals);
    }
    out += "Challenge," + std::to_string(grid.challenge) + "\n";
    return out;
}

}  // namespace

std::string ProgressCsv(const AwardGrid& grid) {
    return CsvOf(grid, [](const AwardGridRow& row, size_t column) {
        return std::to_string(row.counts[column]);
    });
}

std::string ProgressCsvWithMarks(const AwardGrid& grid, const GrantedCredits& granted,
                                 const PendingSlots* pending) {
    return CsvOf(grid, [&](const AwardGridRow& row, size_t column) {
        std::string cell = std::to_string(row.counts[column]);
        if (const char mark = MarkOf(StateOf(row, column, granted, pending)); mark != ' ') {
            cell += mark;
        }
        return cell;
    });
}

std::string ProgressText(const AwardGrid& grid, const GrantedCredits& granted,
                         const PendingSlots* pending) {
    size_t nameWidth = std::string_view("Challenge").size();
    for (const AwardGridRow& row : grid.rows) {
        nameWidth = std::max(nameWidth, EntityLabel(row.entity, row.deleted).size());
    }
    // Every column is as wide as its name or its largest count, with a place for the mark.
    ColumnCounts widths{};
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        size_t largest = grid.totals[column];
        for (const AwardGridRow& row : grid.rows) {
            largest = std::max(largest, row.counts[column]);
        }
        widths[column] =
            std::max(AwardColumnName(column).size(), std::to_string(largest).size() + 1);
    }

    std::string out;
    AppendLeftAligned(out, "Entity", nameWidth);
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        out += ' ';
        AppendRightAligned(out, AwardColumnName(column), widths[column]);
    }
    out += '\n';
    for (const AwardGridRow& row : grid.rows) {
        AppendLeftAligned(out, EntityLabel(row.entity, row.deleted), nameWidth);
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            size_t count = row.counts[column];
            std::string cell = (count > 0 ? std::to_string(count) : std::string(".")) +
                               MarkOf(StateOf(row, column, granted, pending));
            out += ' ';
            AppendRightAligned(out, cell, widths[column]);
        }
        out += '\n';
    }
    AppendTotalLine(out, "Total", grid.totals, nameWidth, widths);
    if (grid.deletedEntities > 0) {
        AppendTotalLine(out, "Current", grid.currentTotals, nameWidth, widths);
    }
    // A blank mark would leave blanks at the ends of the lines.
    for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', end + 1)) {
        size_t last = out.find_last_not_of(' ', end - 1);
        size_t blanks = end - 1 - last;
        out.erase(last + 1, blanks);
        end -= blanks;
    }
    out += "\n+ new credit   g granted";
    out += pending != nullptr && !pending->Empty() ? "   p pending in an application sent\n" : "\n";
    out += ProgressSummary(grid, granted, pending);
    return out;
}

std::string ProgressSummary(const AwardGrid& grid, const GrantedCredits& granted,
                            const PendingSlots* pending) {
    NewCredits fresh = CountNewCredits(grid, granted, pending);
    std::string out = "DXCC Challenge: " + Plural(grid.challenge, "band slot", "band slots") +
                      ".\nNew credits: " + Plural(fresh.entities, "entity", "entities") + ", " +
                      Plural(fresh.modes, "mode credit", "mode credits") + ", " +
                      Plural(fresh.bands, "band credit", "band credits") + ".\n";
    if (pending != nullptr && !pending->Empty()) {
        out +=
            "Pending in applications sent: " + Plural(pending->Slots().Count(), "slot", "slots") +
            " not granted yet.\n";
    }
    if (grid.deletedEntities > 0) {
        out += Plural(grid.deletedEntities, "deleted entity counts", "deleted entities count") +
               " in the Total line, not in the Current line, the Challenge or the Honor Roll.\n";
    }
    if (grid.unknownEntityQsos > 0) {
        out += Plural(grid.unknownEntityQsos, "QSO has no known entity and claims",
                      "QSOs have no known entity and claim") +
               " no slot.\n";
    }
    if (grid.rejectedQsos > 0) {
        out += Plural(grid.rejectedQsos, "QSO has an error the check reports and claims",
                      "QSOs have errors the check reports and claim") +
               " no slot.\n";
    }
    return out;
}

}  // namespace quillmark
