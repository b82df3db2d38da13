#include "core/group_commands.h"

#include <exception>

#include "core/errors.h"

namespace quillmark {
namespace {

using Change = GroupChange::Kind;

// Runs a write; a failure becomes the command's error and stops the writes after it.
template <typename Write>
bool Store(GroupCommandResult& result, Write&& write) {
    try {
        write();
        return true;
    } catch (const std::exception& error) {
        result.error = error.what();
        return false;
    }
}

bool Rewrite(GroupCommandResult& result, const GroupStore& store, QsoGroups& groups,
             GroupKind kind) {
    return Store(result, [&] { store.Rewrite(groups, kind); });
}

}  // namespace

GroupCommandResult AddQso(const GroupStore& store, QsoGroups& groups, GroupKind kind,
                          QsoLine line) {
    GroupCommandResult result;
    QsoGroup& group = groups.Of(kind);
    size_t row = group.size();
    if (kind == GroupKind::Single) {
        try {
            row = InsertSingleSorted(group, line);
        } catch (const ConversionError& error) {
            result.error = error.what();
            return result;
        }
    } else {
        group.Append(line);
    }
    result.changes.push_back({kind, Change::Inserted, row});
    result.captions.push_back(kind);
    Store(result, [&] { store.Append(kind, line); });
    return result;
}

GroupCommandResult ReplaceEditedQso(const GroupStore& store, QsoGroups& groups, GroupKind kind,
                                    size_t row, QsoLine line) {
    GroupCommandResult result;
    QsoGroup& group = groups.Of(kind);
    if (kind == GroupKind::Single) {
        try {
            ReplaceSingleSorted(group, row, std::move(line));
        } catch (const ConversionError& error) {
            result.error = error.what();
            return result;
        }
        result.changes.push_back({kind, Change::Reset});
    } else {
        // The corrected QSO leaves its place and becomes the last of the group.
        group.Remove(row);
        result.changes.push_back({kind, Change::Removed, row});
        group.Append(std::move(line));
        result.changes.push_back({kind, Change::Inserted, group.size() - 1});
    }
    if (Rewrite(result, store, groups, kind)) {
        result.captions.push_back(kind);
    }
    return result;
}

GroupCommandResult DeleteQso(const GroupStore& store, QsoGroups& groups, GroupKind kind,
                             size_t row) {
    GroupCommandResult result;
    groups.Of(kind).Remove(row);
    result.changes.push_back({kind, Change::Removed, row});
    Rewrite(result, store, groups, kind);
    // The caption follows the list even when the file could not be written.
    result.captions.push_back(kind);
    return result;
}

GroupCommandResult MoveToMultiple(const GroupStore& store, QsoGroups& groups, size_t row) {
    GroupCommandResult result;
    groups.multiple.Append(groups.single[row]);
    result.changes.push_back({GroupKind::Multiple, Change::Inserted, groups.multiple.size() - 1});
    groups.single.Remove(row);
    result.changes.push_back({GroupKind::Single, Change::Removed, row});
    result.captions = {GroupKind::Single, GroupKind::Multiple};
    if (Rewrite(result, store, groups, GroupKind::Multiple)) {
        Rewrite(result, store, groups, GroupKind::Single);
    }
    return result;
}

GroupCommandResult MoveToSingle(const GroupStore& store, QsoGroups& groups, size_t row) {
    GroupCommandResult result;
    // The sheets list the single group as it stands, so the line goes to its band/mode/call
    // place at once, as an Add or an import puts it.
    size_t placed = 0;
    try {
        placed = InsertSingleSorted(groups.single, groups.multiple[row]);
    } catch (const ConversionError& error) {
        // A line without a band the single list knows stays where it is.
        result.error = error.what();
        return result;
    }
    result.changes.push_back({GroupKind::Single, Change::Inserted, placed});
    groups.multiple.Remove(row);
    result.changes.push_back({GroupKind::Multiple, Change::Removed, row});
    result.captions = {GroupKind::Single, GroupKind::Multiple};
    if (Rewrite(result, store, groups, GroupKind::Single) &&
        Rewrite(result, store, groups, GroupKind::Multiple)) {
        groups.multipleOrderChanged = false;
    }
    return result;
}

GroupCommandResult MoveQsoUp(QsoGroups& groups, size_t row) {
    GroupCommandResult result;
    if (row == 0 || row >= groups.multiple.size()) {
        return result;
    }
    groups.multiple.Swap(row - 1, row);
    groups.multipleOrderChanged = true;
    result.changes.push_back({GroupKind::Multiple, Change::Swapped, row - 1});
    return result;
}

GroupCommandResult MoveQsoDown(QsoGroups& groups, size_t row) {
    GroupCommandResult result;
    if (row + 1 >= groups.multiple.size()) {
        return result;
    }
    groups.multiple.Swap(row, row + 1);
    groups.multipleOrderChanged = true;
    result.changes.push_back({GroupKind::Multiple, Change::Swapped, row});
    return result;
}

GroupCommandResult StoreReordering(const GroupStore& store, QsoGroups& groups) {
    GroupCommandResult result;
    if (groups.multipleOrderChanged && Rewrite(result, store, groups, GroupKind::Single) &&
        Rewrite(result, store, groups, GroupKind::Multiple)) {
        groups.multipleOrderChanged = false;
    }
    return result;
}

GroupCommandResult StartNewJob(const GroupStore& store, QsoGroups& groups) {
    GroupCommandResult result;
    Store(result, [&] { store.Clear(groups); });
    result.changes = {{GroupKind::Single, Change::Reset}, {GroupKind::Multiple, Change::Reset}};
    result.captions = {GroupKind::Single, GroupKind::Multiple};
    return result;
}

}  // namespace quillmark
