#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/group_store.h"
#include "core/qso_groups.h"

namespace quillmark {

/// One change to a group's rows, for the lists that show it.
struct GroupChange {
    enum class Kind {
        Inserted,  // a line came in at row
        Removed,   // the line at row went
        Swapped,   // rows row and row + 1 changed places
        Reset,     // the group may have changed anywhere
    };
    GroupKind group;
    Kind kind;
    size_t row = 0;

    bool operator==(const GroupChange&) const = default;
};

/// What a group command did: the changes in the order they happened, the groups whose count
/// caption must be set afterwards, and the text of the failure that stopped it (empty when
/// there was none). A write that fails leaves the change in memory; the error says so.
struct GroupCommandResult {
    std::vector<GroupChange> changes;
    std::vector<GroupKind> captions;
    std::string error;

    /// Whether the groups changed at all.
    bool Changed() const { return !changes.empty(); }
    bool Failed() const { return !error.empty(); }
};

/// Adds a line to a group: the single group through the ordered insertion, the multiple group
/// at its end; then the line is appended to the group's store. A line without a band key
/// changes nothing.
GroupCommandResult AddQso(const GroupStore& store, QsoGroups& groups, GroupKind kind, QsoLine line);

/// Replaces the line at `row` by the corrected one: in the single group at its sorted place, in
/// the multiple group as its last line. Then the group's file is rewritten. A line without a
/// band key changes nothing.
GroupCommandResult ReplaceEditedQso(const GroupStore& store, QsoGroups& groups, GroupKind kind,
                                    size_t row, QsoLine line);

/// Removes the line at `row` and rewrites the group's file.
GroupCommandResult DeleteQso(const GroupStore& store, QsoGroups& groups, GroupKind kind,
                             size_t row);

/// Moves a single-group line to the end of the multiple group. The multiple group's file is
/// written first: when the second write fails, the QSO stands in both files, never in neither.
GroupCommandResult MoveToMultiple(const GroupStore& store, QsoGroups& groups, size_t row);

/// Moves a multiple-group line to its band/mode/call place in the single group and rewrites
/// both files, the single group's first. Both files then hold the multiple group's order too,
/// so a pending reordering counts as stored. A line without a known band is refused with the
/// error and nothing changes.
GroupCommandResult MoveToSingle(const GroupStore& store, QsoGroups& groups, size_t row);

/// Moves a multiple-group line one row up or down; nothing is written until the reordering is
/// stored. No change at the first (up) or last (down) row.
GroupCommandResult MoveQsoUp(QsoGroups& groups, size_t row);
GroupCommandResult MoveQsoDown(QsoGroups& groups, size_t row);

/// Stores a pending reordering of the multiple group: both files are rewritten and the flag
/// cleared. When a write fails the flag stays set, so the next call tries again.
GroupCommandResult StoreReordering(const GroupStore& store, QsoGroups& groups);

/// Empties both groups and both files.
GroupCommandResult StartNewJob(const GroupStore& store, QsoGroups& groups);

}  // namespace quillmark
