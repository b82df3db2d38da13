#include "award/application_claims_cache.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "award/application_claims.h"
#include "core/errors.h"
#include "core/qso_line.h"
#include "storage/applications_file.h"
#include "storage/atomic_file.h"
#include "storage/file_identity.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

// The file's lines: the key (this header, the files' identities, the year), then
// "days<TAB>YYYY-MM-DD<TAB>YYYY-MM-DD|none" (the day the claims were worked out on and the first
// recorded QSO's date after it), "damaged<TAB>count" and the damaged lines the message names,
// one "slot<TAB>column<TAB>applications<TAB>ENTITY" per slot (the applications that claim it,
// ascending, between commas; the entity last, as it may hold a tab), and
// "end<TAB>lines<TAB>hash" over every line before it.
constexpr std::string_view kHeader = "Quillmark application claims, version 1";
constexpr std::string_view kDays = "days\t";
constexpr std::string_view kDamaged = "damaged\t";
constexpr std::string_view kDamagedLine = "damaged line\t";
constexpr std::string_view kSlot = "slot\t";
constexpr std::string_view kEnd = "end\t";

// The files the claims are worked out from besides the applications file: the entity data.
constexpr const char* kEntityFiles[] = {kCtyFileName, kDxccAdifFileName, kDxccEntitiesFileName};

std::vector<std::string> KeyLines(const std::filesystem::path& folder,
                                  const std::optional<FileIdentity>& applications,
                                  const CalendarDate& today) {
    std::vector<std::string> lines{std::string(kHeader),
                                   "applications\t" + IdentityText(applications)};
    for (const char* name : kEntityFiles) {
        lines.push_back(std::string(name) + "\t" + IdentityText(IdentityOfFile(folder / name)));
    }
    lines.push_back("year\t" + std::to_string(today.year));
    return lines;
}

// FNV-1a over the lines and their ends: a cut or altered file is told by it.
class LineHash {
  public:
    void Add(std::string_view line) {
        for (unsigned char c : line) {
            value_ = (value_ ^ c) * 1099511628211ull;
        }
        value_ = (value_ ^ '\n') * 1099511628211ull;
    }
    std::string Text() const { return std::to_string(value_); }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::optional<size_t> NumberOf(std::string_view text) {
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// Cuts the text at the first tab: what stands before it, and the rest after it.
std::pair<std::string_view, std::string_view> CutAtTab(std::string_view text) {
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// Reads the lines of the kept claims, as the file or as they were just worked out, into the
// pending slots: each slot is pending in the lowest open application that claims it, unless it
// is granted. Anything out of place makes the whole file untrusted.
class ClaimsReader {
  public:
    ClaimsReader(const std::filesystem::path& folder, std::vector<std::string> key,
                 const CheckReferences& references, const ApplicationStates& states)
        : folder_(folder), key_(std::move(key)), references_(references), states_(states) {}

    void Line(std::string_view line) {
        if (bad_ || ended_) {
            bad_ = true;
            return;
        }
        if (line.starts_with(kEnd)) {
            const auto [count, hash] = CutAtTab(line.substr(kEnd.size()));
            ended_ = true;
            bad_ = NumberOf(count) != lines_ || hash != hash_.Text() || lines_ < key_.size() + 2;
            return;
        }
        hash_.Add(line);
        bad_ = !Take(line);
        ++lines_;
    }

    std::optional<PendingSlotsRead> Finish() {
        if (bad_ || !ended_) {
            return std::nullopt;
        }
        if (damagedCount_ > 0) {
            read_.damagedLines = DamagedApplicationLinesText(folder_, firstDamaged_, damagedCount_);
        }
        return std::move(read_);
    }

  private:
    bool Take(std::string_view line) {
        if (lines_ < key_.size()) {
            return line == key_[lines_];
        }
        if (lines_ == key_.size()) {
            return TakeDays(line);
        }
        if (lines_ == key_.size() + 1) {
            const auto count =
                line.starts_with(kDamaged) ? NumberOf(line.substr(kDamaged.size())) : std::nullopt;
            damagedCount_ = count.value_or(0);
            return count.has_value();
        }
        if (!slotsBegun_ && line.starts_with(kDamagedLine)) {
            firstDamaged_.emplace_back(line.substr(kDamagedLine.size()));
            return firstDamaged_.size() <= damagedCount_;
        }
        slotsBegun_ = true;
        return line.starts_with(kSlot) && TakeSlot(line.substr(kSlot.size()));
    }

    // The claims hold from the day they were worked out on until the first recorded QSO dated
    // after it is no longer in the future: then it may claim.
    bool TakeDays(std::string_view line) {
        if (!line.starts_with(kDays)) {
            return false;
        }
        const auto [fromText, untilText] = CutAtTab(line.substr(kDays.size()));
        const std::optional<CalendarDate> from = DateOfText(fromText);
        const std::optional<CalendarDate> until = DateOfText(untilText);
        return from && *from <= references_.today &&
               (untilText == "none" || (until && references_.today < *until));
    }

    bool TakeSlot(std::string_view fields) {
        const auto [columnText, rest] = CutAtTab(fields);
        const auto [numbers, entity] = CutAtTab(rest);
        const std::optional<size_t> column = NumberOf(columnText);
        if (!column || *column >= kAwardColumnCount || numbers.empty()) {
            return false;
        }
        if (references_.granted != nullptr && references_.granted->Has(entity, *column)) {
            return true;
        }
        // The lowest open application: the numbers stand in ascending order.
        for (std::string_view left = numbers; !left.empty();) {
            const size_t comma = left.find(',');
            const std::optional<size_t> number = NumberOf(left.substr(0, comma));
            if (!number) {
                return false;
            }
            if (!states_.Of(*number).answered) {
                read_.pending.Add(entity, *column, *number);
                return true;
            }
            left = comma == std::string_view::npos ? std::string_view{} : left.substr(comma + 1);
        }
        return true;
    }

    const std::filesystem::path& folder_;
    const std::vector<std::string> key_;
    const CheckReferences& references_;
    const ApplicationStates& states_;
    PendingSlotsRead read_;
    std::vector<std::string> firstDamaged_;
    size_t damagedCount_ = 0;
    size_t lines_ = 0;
    bool slotsBegun_ = false;
    bool ended_ = false;
    bool bad_ = false;
    LineHash hash_;
};

// The lines of the kept claims, worked out from the applications as read.
std::vector<std::string> WorkedOutLines(std::vector<std::string> key, const ApplicationsRead& read,
                                        const CheckReferences& references) {
    std::map<std::pair<std::string, size_t>, std::vector<size_t>> slots;
    std::optional<CalendarDate> future;
    for (const Application& application : read.applications) {
        for (const RowClaim& claim : ClaimsOfApplication(application, references)) {
            for (size_t column : claim.columns) {
                std::vector<size_t>& numbers = slots[{claim.entity, column}];
                if (numbers.empty() || numbers.back() != application.number) {
                    numbers.push_back(application.number);
                }
            }
        }
        for (const RecordedQso& qso : application.qsos) {
            const std::optional<CalendarDate> date = DateOfFields(
                YearOf(qso.line), MonthOf(qso.line), DayOf(qso.line), references.today);
            if (date && IsCalendarDate(*date) && *date > references.today &&
                (!future || *date < *future)) {
                future = date;
            }
        }
    }
    std::vector<std::string> lines = std::move(key);
    lines.push_back(std::string(kDays) + DateText(references.today) + "\t" +
                    (future ? DateText(*future) : "none"));
    lines.push_back(std::string(kDamaged) + std::to_string(read.damagedCount));
    for (const std::string& damaged : read.firstDamaged) {
        lines.push_back(std::string(kDamagedLine) + damaged);
    }
    for (const auto& [slot, numbers] : slots) {
        std::string line = std::string(kSlot) + std::to_string(slot.second) + "\t";
        for (size_t i = 0; i < numbers.size(); ++i) {
            line += (i == 0 ? "" : ",") + std::to_string(numbers[i]);
        }
        lines.push_back(line + "\t" + slot.first);
    }
    LineHash hash;
    for (const std::string& line : lines) {
        hash.Add(line);
    }
    lines.push_back(std::string(kEnd) + std::to_string(lines.size()) + "\t" + hash.Text());
    return lines;
}

// Keeps the lines; a cache that cannot be written is worked out again next time.
void WriteClaimsCache(const std::filesystem::path& folder, const std::vector<std::string>& lines) {
    try {
        AtomicTextWriter writer(ApplicationClaimsCachePath(folder));
        writer.NoWiderThan(ApplicationsFilePath(folder));  // it tells what the applications hold
        for (const std::string& line : lines) {
            writer.WriteLine(line);
        }
        writer.Commit();
    } catch (const FileError&) {
    }
}

}  // namespace

std::filesystem::path ApplicationClaimsCachePath(const std::filesystem::path& folder) {
    return folder / kApplicationClaimsCacheFile;
}

PendingSlotsRead ReadPendingSlots(const std::filesystem::path& folder,
                                  const CheckReferences& references,
                                  const ApplicationStates& states) {
    const std::filesystem::path applicationsPath = ApplicationsFilePath(folder);
    std::optional<FileIdentity> before;
    std::vector<std::string> key;
    try {
        before = IdentityOfFile(applicationsPath);
        key = KeyLines(folder, before, references.today);
    } catch (const FileError&) {
        // A file that cannot be looked at: nothing is kept, and reading the applications says why.
        before.reset();
    }
    if (before) {
        ClaimsReader kept(folder, key, references, states);
        try {
            ForEachFileLine(ApplicationClaimsCachePath(folder),
                            [&kept](std::string_view line) { kept.Line(line); });
            if (std::optional<PendingSlotsRead> read = kept.Finish()) {
                return std::move(*read);
            }
        } catch (const FileError&) {
            // Missing, refused or unreadable: worked out afresh below.
        }
    }
    const ApplicationsRead read = ReadApplications(folder);
    const size_t keyLines = key.size();
    const std::vector<std::string> lines = WorkedOutLines(key, read, references);
    if (before) {
        try {
            // Kept only when the file read is the one the key names: no writer replaced it
            // meanwhile.
            if (IdentityOfFile(applicationsPath) == before) {
                WriteClaimsCache(folder, lines);
            }
        } catch (const FileError&) {
        }
    }
    ClaimsReader worked(folder, {lines.begin(), lines.begin() + static_cast<long>(keyLines)},
                        references, states);
    for (const std::string& line : lines) {
        worked.Line(line);
    }
    return std::move(*worked.Finish());
}

}  // namespace quillmark
