#include "award/application_states.h"

#include <array>
#include <string_view>
#include <vector>

#include "award/application_claims.h"
#include "core/message_list.h"
#include "core/qso_line.h"
#include "storage/atomic_file.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

constexpr std::string_view kGrantedWhenRecorded = "granted when recorded";
constexpr std::string_view kAnswered = "answered";
constexpr std::string_view kGrantedWhenAnswered = "granted when answered";

// The application number a line starts with, the same digits the applications file takes.
std::optional<size_t> NumberOfLine(std::string_view line) {
    const std::string_view text = line.substr(0, line.find('\t'));
    if (text.empty() || text.size() > 9 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoul(std::string(text));
}

// Applies one line to the states; false when it is damaged.
bool ApplyLine(std::string_view line, ApplicationStates& states) {
    const std::optional<size_t> number = NumberOfLine(line);
    std::array<std::string_view, 3> fields;
    for (std::string_view& field : fields) {
        const size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    if (!number || !line.empty()) {
        return false;
    }
    if (fields[1] == kAnswered) {
        const std::optional<CalendarDate> date = DateOfText(fields[2]);
        if (date) {
            states.Set(*number).answered = date;
        }
        return date.has_value();
    }
    const std::optional<GrantedSlot> slot = GrantedSlotOfLine(fields[2]);
    if (!slot || (fields[1] != kGrantedWhenRecorded && fields[1] != kGrantedWhenAnswered)) {
        return false;
    }
    ApplicationState& state = states.Set(*number);
    (fields[1] == kGrantedWhenRecorded ? state.grantedWhenRecorded : state.grantedWhenAnswered)
        .Grant(slot->entity, slot->column);
    return true;
}

std::vector<std::string> StateLines(size_t number, const ApplicationState& state) {
    const std::string prefix = std::to_string(number) + "\t";
    std::vector<std::string> lines;
    for (const GrantedSlot& slot : state.grantedWhenRecorded.Slots()) {
        lines.push_back(prefix + std::string(kGrantedWhenRecorded) + "\t" + GrantedSlotLine(slot));
    }
    if (state.answered) {
        lines.push_back(prefix + std::string(kAnswered) + "\t" + DateText(*state.answered));
        for (const GrantedSlot& slot : state.grantedWhenAnswered.Slots()) {
            lines.push_back(prefix + std::string(kGrantedWhenAnswered) + "\t" +
                            GrantedSlotLine(slot));
        }
    }
    return lines;
}

std::vector<std::string> StoredLines(const std::filesystem::path& folder) {
    const std::filesystem::path path = ApplicationStatesPath(folder);
    return PathExists(path) ? ReadTextLines(path) : std::vector<std::string>();
}

}  // namespace

const ApplicationState& ApplicationStates::Of(size_t number) const {
    static const ApplicationState kOpen;
    const auto place = byNumber_.find(number);
    return place != byNumber_.end() ? place->second : kOpen;
}

std::filesystem::path ApplicationStatesPath(const std::filesystem::path& folder) {
    return folder / kApplicationStatesFile;
}

ApplicationStatesRead ReadApplicationStates(const std::filesystem::path& folder) {
    ApplicationStatesRead read;
    const std::vector<std::string> lines = StoredLines(folder);
    std::vector<std::string> firstDamaged;
    size_t damaged = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && !ApplyLine(lines[i], read.states) && ++damaged <= kListedEntries) {
            firstDamaged.push_back("Line " + std::to_string(i + 1) + ": \"" + ShownText(lines[i]) +
                                   "\"");
        }
    }
    if (damaged > 0) {
        read.damagedLines = std::to_string(damaged) + (damaged == 1 ? " line" : " lines") + " of " +
                            kApplicationStatesFile +
                            " skipped, not \"number, what, value\" between tabs:" +
                            ListedEntries(firstDamaged, damaged) +
                            (damaged == 1 ? "\nIt stays in " : "\nThey stay in ") +
                            ApplicationStatesPath(folder).string() + ".";
    }
    return read;
}

void WriteApplicationState(const std::filesystem::path& folder, size_t number,
                           const ApplicationState& state) {
    std::vector<std::string> kept;
    for (std::string& line : StoredLines(folder)) {
        if (!line.empty() && NumberOfLine(line) != number) {
            kept.push_back(std::move(line));
        }
    }
    for (std::string& line : StateLines(number, state)) {
        kept.push_back(std::move(line));
    }
    WriteLinesAtomically(ApplicationStatesPath(folder), kept);
}

void WriteRecordedState(const std::filesystem::path& folder, const Application& application,
                        const CheckReferences& references) {
    ApplicationState state;
    state.grantedWhenRecorded = GrantedSlotsClaimed(application, references);
    WriteApplicationState(folder, application.number, state);
}

GrantedCredits GrantedSlotsClaimed(const Application& application,
                                   const CheckReferences& references) {
    GrantedCredits claimed;
    if (references.granted == nullptr) {
        return claimed;
    }
    for (const RowClaim& claim : ClaimsOfApplication(application, references)) {
        for (size_t column : claim.columns) {
            if (references.granted->Has(claim.entity, column)) {
                claimed.Grant(claim.entity, column);
            }
        }
    }
    return claimed;
}

}  // namespace quillmark
