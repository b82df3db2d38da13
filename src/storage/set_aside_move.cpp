/*
 * Keeps the on-disk record that makes a two-file move of QSO lines repairable after a kill. The
 * record is written before either file changes, and a later start compares its file identity and
 * lengths with the disk to tell which writes took place. A set-aside with an incomplete append is
 * undone, and one with a complete append is carried through. A bring-back is carried through once
 * the single group's file is new, and otherwise left as not begun. The record is removed after the
 * repair; a failed repair keeps it for another try.
 */
#include "storage/set_aside_move.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <sstream>

#include "core/errors.h"
#include "storage/atomic_file.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {
namespace {

// These words are the record's first line and are matched exactly when it is read back. Changing
// them makes a record left by an earlier run unreadable.
constexpr const char* kSetAsideWords = "set aside";
constexpr const char* kBringBackWords = "bring back";

std::filesystem::path MovePath(const std::filesystem::path& folder) {
    return folder / kSetAsideMoveFile;
}

std::filesystem::path SingleFile(const std::filesystem::path& folder) {
    return folder / kSingleGroupFile;
}

std::filesystem::path SetAsideFile(const std::filesystem::path& folder) {
    return folder / kSetAsideFile;
}

// Reads what WriteSetAsideMove writes: the kind, then one line with device, inode, old length and
// appended length, then the moved lines. "set aside" followed by "5 71 120 45" means that a file
// of 120 bytes was to grow by 45. An unknown kind, a missing number or a negative appended length
// gives nothing, so no repair is built on a guess.
std::optional<SetAsideMove> ParseMove(const std::vector<std::string>& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    SetAsideMove move;
    if (text[0] == kSetAsideWords) {
        move.kind = SetAsideMove::Kind::SetAside;
    } else if (text[0] == kBringBackWords) {
        move.kind = SetAsideMove::Kind::BringBack;
    } else {
        return std::nullopt;
    }
    std::istringstream numbers(text[1]);
    if (!(numbers >> move.singleDevice >> move.singleInode >> move.setAsideLength >>
          move.appendedLength) ||
        move.appendedLength < 0) {
        return std::nullopt;
    }
    move.lines.assign(text.begin() + 2, text.end());
    return move;
}

// Takes each of `lines` out of `from` once, where it stands.
std::vector<std::string> Without(std::vector<std::string> from, const std::vector<QsoLine>& lines) {
    // One occurrence goes for each line given, so equal QSOs are counted, not wiped out together:
    // A, B, A without A leaves B, A. A line that is not found is passed over, which lets a repair
    // run again over a file already put right.
    for (const QsoLine& line : lines) {
        auto found = std::find(from.begin(), from.end(), line);
        if (found != from.end()) {
            from.erase(found);
        }
    }
    return from;
}

// A difference in either number counts as rewritten. A missing single group's file throws instead
// of giving an answer, so the repair stops and the record stays.
bool SingleFileRewritten(const std::filesystem::path& folder, const SetAsideMove& move) {
    SetAsideMove now;
    ReadSingleFileIdentity(folder, now);
    return now.singleDevice != move.singleDevice || now.singleInode != move.singleInode;
}

std::string CountText(size_t count) {
    return std::to_string(count) + (count == 1 ? " QSO" : " QSOs");
}

// The append stopped part way or never began: the set-aside file goes back to its old bytes and
// the single group's file was not touched yet.
std::string UndoSetAside(const std::filesystem::path& folder, const SetAsideMove& move) {
    const std::filesystem::path target = ResolveWriteTarget(SetAsideFile(folder));
    std::error_code error;
    // Removing a file that is not there is no error, so this also covers an append that never
    // began.
    if (move.setAsideLength < 0) {
        std::filesystem::remove(target, error);
    } else if (FileLength(target) > move.setAsideLength) {
        std::filesystem::resize_file(target, static_cast<std::uintmax_t>(move.setAsideLength),
                                     error);
    }
    if (error) {
        throw FileError(FileErrorText(target.string(), error.value()));
    }
    return "Setting QSOs aside was interrupted before the set-aside file was complete; it was "
           "undone: the " +
           CountText(move.lines.size()) + " stay in " + kSingleGroupFile + ".";
}

std::optional<std::string> FinishMove(const std::filesystem::path& folder,
                                      const SetAsideMove& move) {
    if (move.kind == SetAsideMove::Kind::SetAside) {
        // A missing file is recorded as -1 but adds nothing to the sum: -1 and 45 appended bytes
        // expect 45, while 120 and 45 expect 165. Another length means the append did not
        // complete.
        const long long expected = std::max(move.setAsideLength, 0LL) + move.appendedLength;
        if (FileLength(SetAsideFile(folder)) != expected) {
            return UndoSetAside(folder, move);
        }
        // This test must follow the length check: once the append is known to be complete, a new
        // single group's file means that the move was done.
        if (SingleFileRewritten(folder, move)) {
            return std::nullopt;  // only the record was left: both writes were done
        }
        WriteLinesAtomically(SingleFile(folder),
                             Without(ReadTextLines(SingleFile(folder)), move.lines));
        return "Setting QSOs aside was interrupted between its two files; it was finished: the " +
               CountText(move.lines.size()) + " now stand in " + kSetAsideFile + " only.";
    }
    // A bring-back writes the single group's file first, so an unchanged identity shows that
    // neither file was changed.
    if (!SingleFileRewritten(folder, move)) {
        return "Bringing QSOs back was interrupted before " + std::string(kSingleGroupFile) +
               " was written; nothing had changed, and the QSOs stay set aside.";
    }
    // The set-aside file is removed as the last write when no line stays behind, so its absence
    // means the move was complete.
    if (FileLength(SetAsideFile(folder)) < 0) {
        return std::nullopt;
    }
    // Lines that were not part of the move, such as those without a band key, remain set aside.
    const std::vector<std::string> left = Without(ReadTextLines(SetAsideFile(folder)), move.lines);
    if (left.empty()) {
        std::filesystem::remove(SetAsideFile(folder));
    } else {
        WriteLinesAtomically(SetAsideFile(folder), left);
    }
    return "Bringing QSOs back was interrupted between its two files; it was finished: the " +
           CountText(move.lines.size()) + " now stand in " + kSingleGroupFile + " only.";
}

}  // namespace

long long FileLength(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(ResolveWriteTarget(path).c_str(), &info) != 0) {
        // A missing file is an answer here, but other failures throw: taking an unreadable file
        // for a missing one could lead a repair to the wrong choice.
        if (errno == ENOENT) {
            return -1;
        }
        throw FileError(FileErrorText(path.string(), errno));
    }
    return static_cast<long long>(info.st_size);
}

void ReadSingleFileIdentity(const std::filesystem::path& folder, SetAsideMove& move) {
    struct stat info {};
    const std::filesystem::path single = ResolveWriteTarget(SingleFile(folder));
    // Unlike FileLength, this has no value for a missing file, since a move cannot be recorded
    // without an identity to compare later.
    if (::stat(single.c_str(), &info) != 0) {
        throw FileError(FileErrorText(SingleFile(folder).string(), errno));
    }
    move.singleDevice = static_cast<unsigned long long>(info.st_dev);
    move.singleInode = static_cast<unsigned long long>(info.st_ino);
}

// The move is taken by value so that its lines can be moved into the text. The order of the first
// two lines and of the four numbers must match ParseMove.
void WriteSetAsideMove(const std::filesystem::path& folder, SetAsideMove move) {
    std::vector<std::string> text;
    text.reserve(move.lines.size() + 2);
    text.emplace_back(move.kind == SetAsideMove::Kind::SetAside ? kSetAsideWords : kBringBackWords);
    text.push_back(std::to_string(move.singleDevice) + " " + std::to_string(move.singleInode) +
                   " " + std::to_string(move.setAsideLength) + " " +
                   std::to_string(move.appendedLength));
    for (QsoLine& line : move.lines) {
        text.push_back(std::move(line));
    }
    AtomicTextWriter writer(MovePath(folder));
    writer.NoWiderThan(SingleFile(folder));
    for (const std::string& line : text) {
        writer.WriteLine(line);
    }
    writer.Commit();
}

void RemoveSetAsideMove(const std::filesystem::path& folder) {
    std::error_code error;
    // A record that is already gone counts as removed, so calling this twice does no harm.
    std::filesystem::remove(MovePath(folder), error);
    if (error) {
        throw FileError(FileErrorText(MovePath(folder).string(), error.value()));
    }
}

std::optional<std::string> FinishInterruptedSetAsideMove(const std::filesystem::path& folder) {
    try {
        if (!PathExists(MovePath(folder))) {
            return std::nullopt;
        }
        const std::optional<SetAsideMove> move = ParseMove(ReadTextLines(MovePath(folder)));
        // An unreadable record is left in place, so the message returns at the next start until
        // the user has compared the files and deleted it.
        if (!move) {
            return MovePath(folder).string() +
                   " records a move of QSOs that cannot be read. Compare " + kSingleGroupFile +
                   " with " + kSetAsideFile + " (a QSO may stand in both), then delete it.";
        }
        // The record is removed only after the repair has returned. If the repair throws, the
        // record is still there and the next start judges the files afresh.
        std::optional<std::string> done = FinishMove(folder, *move);
        RemoveSetAsideMove(folder);
        return done;
    } catch (const std::exception& error) {
        return std::string(error.what()) + "\nA move of QSOs between " + kSingleGroupFile +
               " and " + kSetAsideFile + " was interrupted and could not be finished yet; it " +
               "will be tried again at the next start.";
    }
}

}  // namespace quillmark
