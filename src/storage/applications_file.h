#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "core/qso_groups.h"

namespace quillmark {

// The applications sent, kept in a file of our own so the two lists can be cleared for the next
// one. Each stored line is "number<TAB>YYYY-MM-DD<TAB>single|multiple<TAB>name<TAB>QSO line":
// the QSO line comes last and is kept byte for byte, tabs and all, and the name holds no tab.
// Writers hold the folder lock.

/// One QSO line of an application, and the list it stood in.
struct RecordedQso {
    GroupKind list = GroupKind::Single;
    QsoLine line;
};

/// An application as recorded: its number, the date it was sent, the user's short name for it
/// and every line of both lists in sheet order.
struct Application {
    size_t number = 0;
    CalendarDate date;
    std::string name;
    std::vector<RecordedQso> qsos;
};

/// The file of the recorded applications in a program folder.
std::filesystem::path ApplicationsFilePath(const std::filesystem::path& folder);

/// What reading the file gave: the applications by ascending number, and one message for all
/// the damaged lines, each named by its line number (empty when there are none). Damaged lines
/// are skipped here but kept in the file by every rewrite.
struct ApplicationsRead {
    std::vector<Application> applications;
    std::string damagedLines;
    /// The damaged lines the message names (at most kListedEntries) and how many there are,
    /// for a reader that keeps them to give the same message later.
    std::vector<std::string> firstDamaged;
    size_t damagedCount = 0;
};

/// Reads the file; a missing file holds no application. Throws FileError when it cannot be
/// read.
ApplicationsRead ReadApplications(const std::filesystem::path& folder);

/// The message of ApplicationsRead::damagedLines for the damaged lines named and their count.
std::string DamagedApplicationLinesText(const std::filesystem::path& folder,
                                        const std::vector<std::string>& firstFew, size_t count);

/// A name as it is stored: control characters (a tab, a line end) become blanks, and blanks
/// at either end go.
std::string StoredApplicationName(std::string_view name);

/// The most bytes an application's stored name may have: the name stands on each of its lines.
inline constexpr size_t kApplicationNameLimit = 60;

/// Why a name cannot be an application's (it is too long as stored); nothing when it can.
std::optional<std::string> ApplicationNameProblem(std::string_view name);

/// Appends every line of both groups, in sheet order, as the application after the highest
/// number recorded so far, rewriting the file atomically (its damaged lines kept). Gives what
/// was recorded. Throws FileError; the old file is then left whole. Throws
/// std::invalid_argument for a name ApplicationNameProblem refuses.
Application RecordApplication(const std::filesystem::path& folder, const QsoGroups& groups,
                              const CalendarDate& date, std::string_view name);

/// Removes every line of application `number`, rewriting the file atomically; false when no
/// line has that number. Throws FileError; the old file is then left whole.
bool RemoveApplication(const std::filesystem::path& folder, size_t number);

}  // namespace quillmark
