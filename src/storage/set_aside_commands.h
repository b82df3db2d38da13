#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "core/group_commands.h"
#include "core/qso_groups.h"

namespace quillmark {

// QSOs set aside from the single group wait in a file of their own, in the QSO line format,
// until they are brought back. The caller holds the folder lock.

/// The file of the set-aside single-group lines in a program folder.
std::filesystem::path SetAsideFilePath(const std::filesystem::path& folder);

/// The lines the set-aside file holds, empty lines skipped; none when it is missing. Throws
/// FileError when it cannot be read.
std::vector<QsoLine> ReadSetAsideLines(const std::filesystem::path& folder);

/// Moves the single-group lines at `rows` (0-based, ascending) to the end of the set-aside file
/// in their order, then rewrites the single group's file without them. The set-aside file is
/// replaced first, atomically; when the single group's file cannot be written it is cut back,
/// so every line stays in exactly one file and the groups are left as they were.
GroupCommandResult SetAsideSingleQsos(const std::filesystem::path& folder, QsoGroups& groups,
                                      const std::vector<size_t>& rows);

/// Puts every set-aside line back at its sorted place in the single group, rewrites the single
/// group's file, then empties the set-aside file. A line without a band key stays set aside.
/// When the single group's file cannot be written nothing changes; when the set-aside file
/// cannot be emptied afterwards, the error says the lines now stand in both files.
GroupCommandResult RestoreSetAsideQsos(const std::filesystem::path& folder, QsoGroups& groups);

}  // namespace quillmark
