#include "storage/applications_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/errors.h"
#include "core/message_list.h"
#include "core/qso_line.h"
#include "storage/atomic_file.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

constexpr std::string_view kSingleName = "single";
constexpr std::string_view kMultipleName = "multiple";
// More applications than anyone sends in a lifetime, and no overflow while reading digits.
constexpr size_t kHighestNumber = 999'999'999;

// One stored line taken apart; the QSO line is all that follows the fourth tab.
struct StoredLine {
    size_t number = 0;
    CalendarDate date;
    GroupKind list = GroupKind::Single;
    std::string_view name;
    std::string_view qso;
};

std::optional<size_t> NumberOf(std::string_view text) {
    if (text.empty() || text.size() > 9 || text[0] == '0') {
        return std::nullopt;
    }
    size_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<size_t>(c - '0');
    }
    return number;
}

std::optional<StoredLine> ParseStoredLine(std::string_view line) {
    std::array<std::string_view, 4> fields;
    for (std::string_view& field : fields) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return std::nullopt;
        }
        field = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    const auto number = NumberOf(fields[0]);
    const auto date = DateOfText(fields[1]);
    const bool single = fields[2] == kSingleName;
    if (!number || !date || (!single && fields[2] != kMultipleName) || line.empty()) {
        return std::nullopt;
    }
    return StoredLine{*number, *date, single ? GroupKind::Single : GroupKind::Multiple, fields[3],
                      line};
}

std::string StoredLineText(const Application& application, const RecordedQso& qso) {
    return std::to_string(application.number) + "\t" + DateText(application.date) + "\t" +
           std::string(qso.list == GroupKind::Single ? kSingleName : kMultipleName) + "\t" +
           application.name + "\t" + qso.line;
}

std::vector<std::string> StoredLines(const std::filesystem::path& folder) {
    const std::filesystem::path path = ApplicationsFilePath(folder);
    return PathExists(path) ? ReadTextLines(path) : std::vector<std::string>();
}

// Every line the file holds is written back but the empty ones and those `drop` names.
template <typename Drop>
void RewriteKeeping(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                    Drop&& drop, const std::vector<std::string>& added) {
    AtomicTextWriter writer(ApplicationsFilePath(folder));
    for (const std::string& line : lines) {
        if (!line.empty() && !drop(line)) {
            writer.WriteLine(line);
        }
    }
    for (const std::string& line : added) {
        writer.WriteLine(line);
    }
    writer.Commit();
}

}  // namespace

std::filesystem::path ApplicationsFilePath(const std::filesystem::path& folder) {
    return folder / kApplicationsFile;
}

std::string DamagedApplicationLinesText(const std::filesystem::path& folder,
                                        const std::vector<std::string>& firstFew, size_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines") + " of " + kApplicationsFile +
           " skipped:" + ListedEntries(firstFew, count) +
           (count == 1 ? "\nIt stays in " : "\nThey stay in ") +
           ApplicationsFilePath(folder).string() + ".";
}

ApplicationsRead ReadApplications(const std::filesystem::path& folder) {
    const std::vector<std::string> lines = StoredLines(folder);
    std::map<size_t, Application> byNumber;
    std::vector<std::string> firstDamaged;
    size_t damaged = 0;
    auto reportDamaged = [&](size_t index, std::string_view why) {
        if (++damaged <= kListedEntries) {
            firstDamaged.push_back("Line " + std::to_string(index + 1) + ": " + std::string(why) +
                                   " \"" + ShownText(lines[index]) + "\"");
        }
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        const std::optional<StoredLine> stored = ParseStoredLine(lines[i]);
        if (!stored) {
            reportDamaged(i, "not \"number, date, list, name, QSO line\" between tabs:");
            continue;
        }
        auto [place, added] = byNumber.try_emplace(stored->number);
        Application& application = place->second;
        if (added) {
            application.number = stored->number;
            application.date = stored->date;
            application.name = std::string(stored->name);
        } else if (application.date != stored->date || application.name != stored->name) {
            reportDamaged(i, "another date or name than application " +
                                 std::to_string(stored->number) + " has:");
            continue;
        }
        application.qsos.push_back({stored->list, QsoLine(stored->qso)});
    }
    ApplicationsRead read;
    for (auto& [number, application] : byNumber) {
        read.applications.push_back(std::move(application));
    }
    if (damaged > 0) {
        read.damagedLines = DamagedApplicationLinesText(folder, firstDamaged, damaged);
    }
    read.firstDamaged = std::move(firstDamaged);
    read.damagedCount = damaged;
    return read;
}

std::string StoredApplicationName(std::string_view name) {
    std::string stored(name);
    std::replace_if(
        stored.begin(), stored.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return std::string(TrimBlanks(stored));
}

std::optional<std::string> ApplicationNameProblem(std::string_view name) {
    const size_t length = StoredApplicationName(name).size();
    if (length <= kApplicationNameLimit) {
        return std::nullopt;
    }
    return "An application's name may have at most " + std::to_string(kApplicationNameLimit) +
           " characters; this one has " + std::to_string(length) + ".";
}

Application RecordApplication(const std::filesystem::path& folder, const QsoGroups& groups,
                              const CalendarDate& date, std::string_view name) {
    if (auto problem = ApplicationNameProblem(name)) {
        throw std::invalid_argument(*problem);
    }
    const std::vector<std::string> lines = StoredLines(folder);
    size_t highest = 0;
    for (const std::string& line : lines) {
        if (const auto stored = ParseStoredLine(line)) {
            highest = std::max(highest, stored->number);
        }
    }
    if (highest >= kHighestNumber) {
        throw FileError(ApplicationsFilePath(folder).string() +
                        ": no application number is left to record another one.");
    }
    Application application{highest + 1, date, StoredApplicationName(name), {}};
    std::vector<std::string> added;
    ForEachSheetRow(groups.single, groups.multiple,
                    [&](size_t, GroupKind kind, const QsoLine& line) {
                        application.qsos.push_back({kind, line});
                        added.push_back(StoredLineText(application, application.qsos.back()));
                    });
    RewriteKeeping(
        folder, lines, [](const std::string&) { return false; }, added);
    return application;
}

bool RemoveApplication(const std::filesystem::path& folder, size_t number) {
    const std::vector<std::string> lines = StoredLines(folder);
    auto isOfNumber = [number](const std::string& line) {
        const auto stored = ParseStoredLine(line);
        return stored && stored->number == number;
    };
    if (std::none_of(lines.begin(), lines.end(), isOfNumber)) {
        return false;
    }
    RewriteKeeping(folder, lines, isOfNumber, {});
    return true;
}

}  // namespace quillmark
