#pragma once

#include "core/qso_groups.h"

namespace quillmark {

/// Where the group commands keep what they change. The program keeps the groups in the
/// folder's two files (storage/group_files.h); the commands know only this.
class GroupStore {
  public:
    virtual ~GroupStore() = default;
    /// Writes the group's whole content, atomically. Throws on failure.
    virtual void Rewrite(QsoGroups& groups, GroupKind kind) const = 0;
    /// Adds one line at the end of the group's store. Throws on failure.
    virtual void Append(GroupKind kind, const QsoLine& line) const = 0;
    /// Empties both groups and their stores. Throws on failure.
    virtual void Clear(QsoGroups& groups) const = 0;
};

}  // namespace quillmark
