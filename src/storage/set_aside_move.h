#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/qso_line.h"

namespace quillmark {

// Setting QSOs aside and bringing them back each change two files. Before the first change a
// small record of the move is written, and removed after the second; a run that finds one left
// by a killed command finishes or undoes that move, so every line stands in exactly one file.
// The caller holds the folder lock.

/// What a move between the single group's file and the set-aside file is about to do.
struct SetAsideMove {
    enum class Kind { SetAside, BringBack } kind = Kind::SetAside;
    /// The single group's file as it was before the move (device and inode): an atomic rewrite
    /// gives it a new one, which tells whether the rewrite happened.
    unsigned long long singleDevice = 0;
    unsigned long long singleInode = 0;
    /// SetAside: the set-aside file's length before the lines were appended (-1: no file),
    /// and how many bytes the append adds.
    long long setAsideLength = -1;
    long long appendedLength = 0;
    /// The lines that move.
    std::vector<QsoLine> lines;
};

/// Writes the record of a move, atomically. Throws FileError.
void WriteSetAsideMove(const std::filesystem::path& folder, SetAsideMove move);

/// Removes the record of a finished or undone move. Throws FileError.
void RemoveSetAsideMove(const std::filesystem::path& folder);

/// A file's length, links followed as a write follows them; -1 when it is missing. Throws
/// FileError.
long long FileLength(const std::filesystem::path& path);

/// The identity of the single group's file for SetAsideMove; throws FileError.
void ReadSingleFileIdentity(const std::filesystem::path& folder, SetAsideMove& move);

/// Finishes or undoes a move a killed command left half done, and says what it did; nothing
/// when no move was left. Never throws: a failure is said and the record stays for next time.
std::optional<std::string> FinishInterruptedSetAsideMove(const std::filesystem::path& folder);

}  // namespace quillmark
