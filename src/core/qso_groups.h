#pragma once

#include <string>
#include <vector>

#include "core/qso_group.h"

namespace quillmark {

enum class GroupKind { Single, Multiple };

/// The two QSO groups of an application and what belongs to them between commands.
struct QsoGroups {
    QsoGroup single;    // QSOs alone on their card, in band, mode and call order
    QsoGroup multiple;  // QSOs of cards that confirm several contacts, in the user's order
    /// Set when the user moves a multiple-group line up or down; cleared once stored.
    bool multipleOrderChanged = false;
    /// Stored single-group lines that gave no band key at load; they are saved to a side file
    /// before the single-group file is first rewritten, so no rewrite loses them.
    std::vector<QsoLine> unloadableSingleLines;

    QsoGroup& Of(GroupKind kind) { return kind == GroupKind::Single ? single : multiple; }
    const QsoGroup& Of(GroupKind kind) const {
        return kind == GroupKind::Single ? single : multiple;
    }
};

/// A line's place: its group and its index there.
struct GroupPlace {
    GroupKind kind = GroupKind::Single;
    size_t index = 0;
};

// The sheets number their rows over the single group first, then the multiple group, from 1;
// the check's findings and the window's jumps to a row count the same way.

/// Calls f(rowNumber, kind, line) for every line of both groups in sheet order.
template <typename F>
void ForEachSheetRow(const QsoGroup& single, const QsoGroup& multiple, F&& f) {
    size_t row = 0;
    single.ForEach([&](const QsoLine& line) { f(++row, GroupKind::Single, line); });
    multiple.ForEach([&](const QsoLine& line) { f(++row, GroupKind::Multiple, line); });
}

/// The place of the sheets' row n (1-based).
GroupPlace PlaceOfSheetRow(const QsoGroups& groups, size_t rowNumber);

/// The count caption over a group's list: "Single QSO on the QSL [3 QSOs]".
std::string GroupCaption(GroupKind kind, size_t count);

}  // namespace quillmark
