#include "entities/entity_table.h"

#include <algorithm>
#include <utility>

#include "core/ascii.h"

namespace quillmark {

namespace {

// Calls f(entry) for every non-empty entry of a comma-separated prefix list.
template <typename F>
void ForEachListEntry(std::string_view list, F&& f) {
    std::size_t start = 0;
    while (start < list.size()) {
        auto comma = list.find(',', start);
        if (comma == std::string_view::npos) {
            comma = list.size();
        }
        if (comma > start) {
            f(list.substr(start, comma - start));
        }
        start = comma + 1;
    }
}

bool IsExactCallEntry(std::string_view entry) {
    return entry.front() == '=';
}

// "=VER20230502" gives 2023-05-02; any other entry, or no calendar date, gives nothing.
std::optional<CalendarDate> VersionDateOf(std::string_view entry) {
    constexpr std::string_view kMark = "=VER";
    if (entry.size() != kMark.size() + 8 || !entry.starts_with(kMark)) {
        return std::nullopt;
    }
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = entry[kMark.size() + i];
        if (!IsAsciiDigit(c)) {
            return std::nullopt;
        }
        digits[i] = c - '0';
    }
    const CalendarDate date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                            digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
    return IsCalendarDate(date) ? std::optional(date) : std::nullopt;
}

// cty.dat keeps its version as whole-call entries ("=VER20230502", "=VERSION") filed under
// some entity; they name no station, so no call may look up through them.
// Removes them from a ",entry,entry," list; the first date met goes to `version`. Only lists
// holding "=VER" are rewritten, so the load stays one quick search per entity.
void TakeVersionEntries(std::string& list, std::optional<CalendarDate>& version) {
    for (auto at = list.find(",=VER"); at != std::string::npos; at = list.find(",=VER", at)) {
        const auto end = list.find(',', at + 1);
        const std::string_view entry = std::string_view(list).substr(
            at + 1, (end == std::string::npos ? list.size() : end) - at - 1);
        const auto date = VersionDateOf(entry);
        if (entry != "=VERSION" && !date) {
            at = at + 1;
            continue;
        }
        if (!version) {
            version = date;
        }
        list.erase(at, entry.size() + 1);
    }
}

}  // namespace

EntityTable::EntityTable(std::vector<EntityRecord> records) : records_(std::move(records)) {
    if (records_.size() > kEntityCapacity) {
        records_.resize(kEntityCapacity);
    }
    for (EntityRecord& record : records_) {
        TakeVersionEntries(record.prefixList, ctyVersion_);
    }
    for (std::size_t number = 1; number <= records_.size(); ++number) {
        const EntityRecord& record = records_[number - 1];
        const auto number32 = static_cast<std::uint32_t>(number);
        byPrimaryPrefix_.Add(AsciiUpper(record.primaryPrefix), number32);
        if (!record.adifCode.empty() && !record.contestOnly) {
            byAdifCode_.Add(record.adifCode, number32);
        }
        if (!record.adifCode.empty()) {
            byUpperName_.Add(AsciiUpper(record.name), number32);
        }
    }
}

const EntityTable::EntryIndexes& EntityTable::Entries() const {
    std::call_once(entries_->built, [this] {
        // Sized once: cty.dat lists tens of thousands of entries.
        std::size_t exactCalls = 0;
        std::size_t prefixes = 0;
        for (const EntityRecord& record : records_) {
            ForEachListEntry(record.prefixList, [&](std::string_view entry) {
                ++(IsExactCallEntry(entry) ? exactCalls : prefixes);
            });
        }
        entries_->exactCalls.Reserve(exactCalls);
        entries_->prefixes.Reserve(prefixes);
        // The index keeps the first number for a key: the earliest entity in cty.dat wins.
        for (std::size_t number = 1; number <= records_.size(); ++number) {
            const auto number32 = static_cast<std::uint32_t>(number);
            ForEachListEntry(records_[number - 1].prefixList, [&](std::string_view entry) {
                (IsExactCallEntry(entry) ? entries_->exactCalls : entries_->prefixes)
                    .Add(entry, number32);
            });
        }
    });
    return *entries_;
}

std::size_t EntityTable::FindNumberByEntry(std::string_view entry) const {
    if (entry.empty()) {
        return 0;
    }
    if (!entries_) {
        return 0;  // a table moved away holds no records
    }
    // Walking every list costs about 0.06 ms; building the index costs some seventy walks in a
    // new process, where every page it fills is touched for the first time. A call takes a few
    // searches: a command that places one or two never builds it.
    constexpr std::size_t kWalksBeforeIndex = 16;
    std::atomic<std::size_t>& walked = entries_->walked;
    if (walked.load(std::memory_order_relaxed) < kWalksBeforeIndex &&
        walked.fetch_add(1, std::memory_order_relaxed) < kWalksBeforeIndex) {
        return FindNumberByWalking(entry);
    }
    // No key holds a comma, the lists being cut at commas; the index alone answers, and turns
    // a text longer than every key away without reading it.
    const EntryIndexes& entries = Entries();
    return entry.front() == '=' ? entries.exactCalls.Find(entry) : entries.prefixes.Find(entry);
}

std::size_t EntityTable::FindNumberByWalking(std::string_view entry) const {
    if (entry.find(',') != std::string_view::npos) {
        return 0;
    }
    for (std::size_t number = 1; number <= records_.size(); ++number) {
        const std::string_view list = records_[number - 1].prefixList;
        for (auto at = list.find(entry); at != std::string_view::npos;
             at = list.find(entry, at + 1)) {
            const std::size_t end = at + entry.size();
            // Whole entries only, as ForEachListEntry cuts them.
            if ((at == 0 || list[at - 1] == ',') && (end == list.size() || list[end] == ',')) {
                return number;
            }
        }
    }
    return 0;
}

std::size_t EntityTable::FindNumberByPrefixKey(std::string_view key) const {
    if (key.size() < 2 || key.front() != ',' || key.back() != ',') {
        return 0;
    }
    return FindNumberByEntry(key.substr(1, key.size() - 2));
}

std::size_t EntityTable::FindNumberByPrimaryPrefix(std::string_view prefix) const {
    return byPrimaryPrefix_.Find(AsciiUpper(prefix));
}

const EntityRecord* EntityTable::FindByAdifCode(std::string_view code) const {
    const std::size_t number = code.empty() ? 0 : byAdifCode_.Find(code);
    if (number != 0) {
        return &records_[number - 1];
    }
    const auto deleted = std::find_if(deleted_.begin(), deleted_.end(),
                                      [code](const auto& r) { return r.adifCode == code; });
    return code.empty() || deleted == deleted_.end() ? nullptr : &*deleted;
}

void EntityTable::SetDxccEntities(std::vector<DxccEntity> entities) {
    dxccEntities_ = std::move(entities);
    dxccByCode_ = TextIndex{};
    for (std::size_t i = 0; i < dxccEntities_.size(); ++i) {
        dxccByCode_.Add(dxccEntities_[i].adifCode, static_cast<std::uint32_t>(i + 1));
    }
    datedPrefixes_ = DatedPrefixes(dxccEntities_);
    deleted_.clear();
    for (const DxccEntity& entity : dxccEntities_) {
        if (entity.deleted && byAdifCode_.Find(entity.adifCode) == 0) {
            deleted_.push_back({entity.name, "", "", entity.adifCode});
        }
    }
}

const DxccEntity* EntityTable::FindDxccEntity(std::string_view code) const {
    // The check asks once a row: an index, not a walk through the list.
    const std::size_t number = code.empty() ? 0 : dxccByCode_.Find(code);
    return number == 0 ? nullptr : &dxccEntities_[number - 1];
}

const DxccEntity* EntityTable::FindDxccEntityByName(std::string_view name) const {
    if (const std::size_t number = byUpperName_.Find(AsciiUpper(name)); number != 0) {
        return FindDxccEntity(records_[number - 1].adifCode);
    }
    for (const EntityRecord& record : deleted_) {
        if (EqualIgnoringAsciiCase(record.name, name)) {
            return FindDxccEntity(record.adifCode);
        }
    }
    return nullptr;
}

}  // namespace quillmark
