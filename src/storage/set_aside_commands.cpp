/*
 * Moves QSO lines from the single group into a waiting file and back, keeping the group in memory
 * and the two files in step. Both commands prepare the new contents on the side, write a record of
 * the move, change the receiving file and then the giving one, and remove the record last. A break
 * between the two writes therefore leaves lines doubled, not lost. Failures come back as text in
 * the result, and that text can stand next to reported changes when a late step fails after the
 * group was rewritten.
 */
#include "storage/set_aside_commands.h"
#include "storage/group_files.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "core/errors.h"
#include "storage/atomic_file.h"
#include "storage/file_names.h"
#include "storage/set_aside_move.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

// The group's file is rewritten from the group in memory: on failure the old group comes back,
// so memory and disk keep agreeing.
bool RewriteSingleOrKeep(const std::filesystem::path& folder, QsoGroups& groups, QsoGroup& previous,
                         GroupCommandResult& result) {
    // `previous` comes in holding the new group and holds the old one after this swap, so the same
    // swap in the handler undoes it. It has to precede the rewrite, which takes its lines from
    // `groups`.
    std::swap(groups.single, previous);
    try {
        RewriteGroupFile(folder, groups, GroupKind::Single);
        return true;
    } catch (const std::exception& error) {
        std::swap(groups.single, previous);
        result.error = error.what();
        return false;
    }
}

// Puts the set-aside file back as it was before the lines were appended: its old bytes, or no
// file.
void CutBack(const std::filesystem::path& folder, long long oldLength) {
    // The link is resolved first, so that cutting or removing acts on the real file and leaves a
    // link to it in place.
    const std::filesystem::path target = ResolveWriteTarget(SetAsideFilePath(folder));
    std::error_code error;
    // A length of -1 means there was no file before the append, so the file goes away altogether;
    // 0 means an empty file existed and is kept as one.
    if (oldLength >= 0) {
        std::filesystem::resize_file(target, static_cast<std::uintmax_t>(oldLength), error);
    } else {
        std::filesystem::remove(target, error);
    }
    if (error) {
        throw FileError(FileErrorText(target.string(), error.value()));
    }
}

// The move is over; a record that cannot be removed would only make the next start look again.
void RemoveMoveRecord(const std::filesystem::path& folder, GroupCommandResult& result) {
    try {
        RemoveSetAsideMove(folder);
    } catch (const std::exception& error) {
        // Added below an earlier error instead of replacing it, since the first cause matters
        // more. After a successful move this is the sole error, and the reported changes still
        // hold.
        result.error += (result.error.empty() ? "" : "\n") + std::string(error.what());
    }
}

std::string InBothFilesText(const std::filesystem::path& folder, std::string_view cause) {
    return std::string(cause) + "\nThe QSOs set aside now stand both in " +
           GroupFilePath(folder, GroupKind::Single).string() + " and in " +
           SetAsideFilePath(folder).string() + "; nothing is lost.";
}

// The bytes that add the lines to the set-aside file; its old bytes stay as they are, so a
// file whose last line lacks its line end gets one first.
std::string AppendedText(const std::filesystem::path& folder, const std::vector<QsoLine>& lines) {
    // With an old file ending in "A" and no line end, the lines B and C give: line end, B, line
    // end, C, line end. The extra line end is part of the text, so it also counts in the appended
    // length that the move record stores.
    std::string text;
    const std::filesystem::path path = SetAsideFilePath(folder);
    if (PathExists(path)) {
        const std::string old = ReadWholeFile(path);
        if (!old.empty() && old.back() != '\n') {
            text += kLineEnd;
        }
    }
    for (const QsoLine& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

}  // namespace

std::filesystem::path SetAsideFilePath(const std::filesystem::path& folder) {
    return folder / kSetAsideFile;
}

std::vector<QsoLine> ReadSetAsideLines(const std::filesystem::path& folder) {
    std::vector<QsoLine> lines;
    const std::filesystem::path path = SetAsideFilePath(folder);
    // Having no file is the normal state when nothing is set aside, so it is told apart from a
    // file that exists but cannot be read.
    if (!PathExists(path)) {
        return lines;
    }
    for (std::string& line : ReadTextLines(path)) {
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

GroupCommandResult SetAsideSingleQsos(const std::filesystem::path& folder, QsoGroups& groups,
                                      const std::vector<size_t>& rows) {
    GroupCommandResult result;
    if (rows.empty()) {
        return result;
    }
    QsoGroup kept;
    SetAsideMove move;
    // One pass splits the group: `index` counts lines and `next` points at the row awaited. Rows
    // {1, 3} of A, B, C, D give B, D to the move and A, C to `kept`. The rows must ascend without
    // repeats: with {1, 1, 3} the second 1 is never met again, and row 3 stays in the group.
    size_t next = 0;
    size_t index = 0;
    groups.single.ForEach([&](const QsoLine& line) {
        if (next < rows.size() && rows[next] == index) {
            move.lines.push_back(line);
            ++next;
        } else {
            kept.Append(line);
        }
        ++index;
    });
    std::string appended;
    // Lengths and file identity must be taken before the first change, because recovery compares
    // them with what it finds on disk. A failure in this block returns with the groups and both
    // QSO files untouched.
    try {
        appended = AppendedText(folder, move.lines);
        move.setAsideLength = FileLength(SetAsideFilePath(folder));
        move.appendedLength = static_cast<long long>(appended.size());
        ReadSingleFileIdentity(folder, move);
        WriteSetAsideMove(folder, move);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    try {
        AppendToFile(SetAsideFilePath(folder), appended, GroupFilePath(folder, GroupKind::Single));
    } catch (const std::exception& error) {
        result.error = error.what();
        RemoveMoveRecord(folder, result);
        return result;
    }
    // From here the lines stand in both files until the rewrite succeeds. If it fails, the group
    // in memory is already back, and cutting the set-aside file to its old length takes out the
    // second copy.
    if (!RewriteSingleOrKeep(folder, groups, kept, result)) {
        try {
            CutBack(folder, move.setAsideLength);
        } catch (const std::exception& error) {
            result.error = InBothFilesText(folder, result.error + "\n" + error.what());
            return result;  // the record stays: the next start takes the lines out of one file
        }
        RemoveMoveRecord(folder, result);
        return result;
    }
    // Reported after both files are written, so a caller does not refresh its view for a move that
    // was undone.
    result.changes.push_back({GroupKind::Single, GroupChange::Kind::Reset});
    result.captions.push_back(GroupKind::Single);
    RemoveMoveRecord(folder, result);
    return result;
}

GroupCommandResult RestoreSetAsideQsos(const std::filesystem::path& folder, QsoGroups& groups) {
    GroupCommandResult result;
    std::vector<QsoLine> lines;
    try {
        lines = ReadSetAsideLines(folder);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    if (lines.empty()) {
        return result;
    }
    // The work is done on a copy, so the early returns below leave the caller's group as it was.
    QsoGroup restored = groups.single;
    QsoGroup added;
    std::vector<QsoLine> unsortable;
    for (QsoLine& line : lines) {
        if (!BandKey(line)) {
            unsortable.push_back(std::move(line));
        } else if (restored.KnownInOrder()) {
            // A group known to be in order can take the new lines in one merge after the loop;
            // otherwise each line is inserted by itself.
            added.Append(std::move(line));
        } else {
            restored.InsertOrdered(std::move(line));
        }
    }
    if (!added.empty()) {
        restored.MergeOrdered(added);
    }
    // With nothing to bring back, the command stops before a record is written or a file is
    // changed.
    if (unsortable.size() == lines.size()) {
        result.error = "No QSO set aside in " + SetAsideFilePath(folder).string() +
                       " gives a band to sort it in by.";
        return result;
    }
    // The two lengths keep their defaults of -1 and 0, as finishing a bring-back does not look at
    // them.
    SetAsideMove move;
    move.kind = SetAsideMove::Kind::BringBack;
    for (const QsoLine& line : lines) {
        if (BandKey(line)) {
            move.lines.push_back(line);
        }
    }
    try {
        ReadSingleFileIdentity(folder, move);
        WriteSetAsideMove(folder, move);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    // The set-aside file has not been touched at this point, so a failure here needs no cutting
    // back, just the removal of the record.
    if (!RewriteSingleOrKeep(folder, groups, restored, result)) {
        RemoveMoveRecord(folder, result);
        return result;
    }
    // The group and its file have changed by now, so this is reported even if emptying the
    // set-aside file fails below.
    result.changes.push_back({GroupKind::Single, GroupChange::Kind::Reset});
    result.captions.push_back(GroupKind::Single);
    try {
        // Lines without a band key are written back as the file's whole new content; without such
        // lines the file is removed, which reads the same as nothing set aside.
        if (unsortable.empty()) {
            std::filesystem::remove(SetAsideFilePath(folder));
        } else {
            WriteLinesAtomically(SetAsideFilePath(folder), unsortable);
        }
    } catch (const std::exception& error) {
        result.error = InBothFilesText(folder, error.what());
        return result;  // the record stays: the next start takes the lines out of one file
    }
    RemoveMoveRecord(folder, result);
    return result;
}

}  // namespace quillmark
