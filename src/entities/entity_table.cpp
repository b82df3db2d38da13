#include "entities/entity_table.h"
#include "core/ascii.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/text_file.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

// Spaces and control characters, the bytes that trimming removes.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Columns first to last of a fixed-column row, counted from 1 and trimmed; columns beyond
// the row's end read as empty.
std::string_view Columns(std::string_view row, std::size_t first, std::size_t last) {
    return first > row.size() ? std::string_view{} : Trim(row.substr(first - 1, last - first + 1));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string WithoutBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) {
            result.push_back(c);
        }
    }
    return result;
}

// Drops everything up to and including the next ':'; with no ':' left nothing remains.
std::string_view AfterColon(std::string_view text) {
    const auto colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
}

// Removes every open...close span in one pass, in place. An opening mark without a closing mark
// after it keeps the rest of the text, so the entries that follow a damaged one still count.
void RemoveSpans(std::string& text, char open, char close) {
    std::size_t kept = text.find(open);
    std::size_t position = kept;
    while (position < text.size()) {
        const auto start = text.find(open, position);
        const auto stop = start == std::string::npos ? start : text.find(close, start + 1);
        if (stop == std::string::npos) {
            break;
        }
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(position),
                  text.begin() + static_cast<std::ptrdiff_t>(start),
                  text.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += start - position;
        position = stop + 1;
    }
    if (kept != std::string::npos) {
        text.erase(kept, position - kept);
    }
}

// Where a gathered prefix list ends. Trailing blanks and line-end bytes are not part of the
// list, so a line "K,W; " still closes its entity instead of swallowing the next one.
bool EndsEntity(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.back() == ';';
}

// A number of degrees within the bound either side of 0, blanks around it allowed.
std::optional<double> ReadDegrees(std::string_view field, double bound) {
    field = Trim(field);
    double degrees = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, degrees);
    if (field.empty() || error != std::errc() || stop != end || !std::isfinite(degrees) ||
        std::fabs(degrees) > bound) {
        return std::nullopt;
    }
    return degrees;
}

EntityRecord ReadFirstLine(std::string_view line) {
    EntityRecord record;
    const auto colon = line.find(':');
    record.name = std::string(line.substr(0, colon));
    std::string_view rest = line;
    std::optional<double> latitude;
    std::optional<double> westLongitude;
    for (int field = 0; field < 7; ++field) {  // name, two zones, continent, lat, long, offset
        rest = AfterColon(rest);
        const std::string_view value = rest.substr(0, rest.find(':'));
        if (field == 2) {
            record.continent = WithoutBlanks(value);
        } else if (field == 3) {
            latitude = ReadDegrees(value, 90);
        } else if (field == 4) {
            westLongitude = ReadDegrees(value, 180);
        }
    }
    if (latitude && westLongitude) {
        record.position = EarthPoint{*latitude, -*westLongitude};
    }
    std::string prefix = WithoutBlanks(rest.substr(0, rest.find(':')));
    if (!prefix.empty() && prefix.front() == '*') {
        prefix.erase(0, 1);
    }
    record.primaryPrefix = AsciiUpper(prefix);
    return record;
}

// Appends a line of an entity's prefix list without its blanks and, until one has been
// dropped, without its first ";": the removals commute, so the list is cut in one pass.
void GatherListLine(std::string_view line, std::string& gathered, bool& semicolonDropped) {
    // Whole runs at once: a list line is one long run of entries after its indent.
    std::size_t run = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool dropped =
            i == line.size() || IsBlank(line[i]) || (line[i] == ';' && !semicolonDropped);
        if (!dropped) {
            continue;
        }
        gathered.append(line.substr(run, i - run));
        run = i + 1;
        if (i < line.size() && line[i] == ';') {
            semicolonDropped = true;
        }
    }
}

std::string MakePrefixList(std::string& gathered) {
    RemoveSpans(gathered, '(', ')');
    RemoveSpans(gathered, '[', ']');
    std::string list;
    list.reserve(gathered.size() + 2);
    list.push_back(',');
    list.append(gathered);
    list.push_back(',');
    return list;
}

// Collation key of one byte for the Country list: marks and blanks, then digits, then letters
// without regard to case, then the bytes above ASCII.
int CollationKey(unsigned char c) {
    if (c >= 0x80) {
        return 0x400 + c;
    }
    if (c >= '0' && c <= '9') {
        return 0x200 + c;
    }
    const char upper = AsciiUpper(static_cast<char>(c));
    if (upper >= 'A' && upper <= 'Z') {
        return 0x300 + upper;
    }
    return 0x100 + c;
}

bool CountryLess(const std::string& left, const std::string& right) {
    // "?????" heads the list whatever the names hold, so selecting item 0 means "unknown".
    if (left == kUnknownEntity || right == kUnknownEntity) {
        return left == kUnknownEntity && right != kUnknownEntity;
    }
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) {
                                            return CollationKey(static_cast<unsigned char>(a)) <
                                                   CollationKey(static_cast<unsigned char>(b));
                                        });
}

// Only a file that is not there counts as missing; any other failure shows when it is read.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return status.type() != std::filesystem::file_type::not_found;
}

// Runs a read of a data file; on failure gives the reason as the user sees it. A stream error
// (a folder in the file's place, a read error) counts the same as a file that will not open.
template <typename Read>
bool ReadDataFile(const std::filesystem::path& path, Read&& read, std::string& failure) {
    try {
        read(path);
        return true;
    } catch (const FileError& error) {
        failure = error.what();
    } catch (const std::system_error& error) {
        failure =
            FileErrorText(path.string(), error.code().value() != 0 ? error.code().value() : EIO);
    }
    return false;
}

bool ReadDataFile(const std::filesystem::path& path, std::string& text, std::string& failure) {
    return ReadDataFile(
        path, [&text](const std::filesystem::path& file) { text = ReadWholeFile(file); }, failure);
}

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

// A contest-only entity takes the name and code of the DXCC entity it is part of, so its calls
// count for that entity; the Country list keeps that entity's one item.
void JoinContestEntities(std::vector<EntityRecord>& records,
                         const std::vector<std::pair<std::size_t, std::string>>& partOf) {
    for (const auto& part : partOf) {
        const std::size_t index = part.first;
        const std::string& code = part.second;
        if (!records[index].adifCode.empty()) {
            continue;  // an entity a row of its own names is no part of another
        }
        const auto whole = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record.adifCode == code && !record.contestOnly;
        });
        if (!code.empty() && whole != records.end()) {
            records[index].name = whole->name;
            records[index].adifCode = code;
            records[index].contestOnly = true;
        }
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
        if (c < '0' || c > '9') {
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

std::string NoEntitiesMessage() {
    return std::string(kCtyFileName) +
           " holds no DXCC entity: no call can be placed and no QSO can get an entity name.\n"
           "Put a complete cty.dat in the program folder.";
}

std::string NoDxccAdifRowsMessage() {
    return std::string(kDxccAdifFileName) +
           " names no entity of cty.dat: imported QSOs get no entity names and the Country "
           "list is empty.\nPut the dxcc_adif.tnv shipped with the program in the program "
           "folder.";
}

std::string MissingCtyMessage() {
    return "No CTY.DAT file. This file must be located \n in the same folder as QUILLMARK.EXE file "
           "!";
}

std::string MissingDxccAdifMessage() {
    return "File dxcc_adif.tnv not exists. File must be in the exe file directory.";
}

std::string EntitiesLeftOutMessage(std::size_t leftOut) {
    return "CTY.DAT lists more than " + std::to_string(kEntityCapacity) + " entities.\n" +
           "The last " + std::to_string(leftOut) + " of them were left out.";
}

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

std::vector<DxccEntity> ReadDxccEntitiesText(std::string_view text) {
    std::vector<DxccEntity> entities;
    // A row a line: sized once, as a new process pays for every page the growing would touch.
    entities.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ForEachLine(text, [&entities](std::string_view row) {
        const auto columns = [row](std::size_t first, std::size_t last) {
            return Columns(row, first, last);
        };
        if (columns(1, 3).empty()) {
            return;
        }
        entities.push_back({std::string(columns(1, 3)), std::string(columns(29, 52)),
                            columns(5, 5) == "D", std::string(columns(7, 16)),
                            std::string(columns(18, 27)),
                            std::string(columns(54, std::max<std::size_t>(row.size(), 54)))});
    });
    return entities;
}

void SortCountryList(CountryList& list) {
    std::stable_sort(list.begin(), list.end(), CountryLess);
}

std::string RemoveZoneOverrides(std::string text) {
    RemoveSpans(text, '(', ')');
    RemoveSpans(text, '[', ']');
    return text;
}

namespace {

// Reads cty.dat a line at a time, so the file need not be held whole.
class CtyReader {
  public:
    // Room for a full table at once: growing the records step by step would touch more
    // memory than they take, and a fresh process pays for every page it touches.
    CtyReader() { result_.records.reserve(kEntityCapacity); }

    void Line(std::string_view line) {
        if (!inEntity_) {
            inEntity_ = !Trim(line).empty();  // a blank line between entities starts none
            first_.assign(inEntity_ ? line : std::string_view{});
            return;
        }
        GatherListLine(line, gathered_, semicolonDropped_);
        if (EndsEntity(line)) {
            FinishEntity();
        }
    }

    CtyReadResult Finish() {
        if (inEntity_) {
            FinishEntity();
        }
        return std::move(result_);
    }

  private:
    void FinishEntity() {
        // An entity cut off by the end of the file is kept with the entries read so far.
        if (result_.records.size() >= kEntityCapacity) {
            ++result_.leftOut;
        } else {
            EntityRecord record = ReadFirstLine(first_);
            record.prefixList = MakePrefixList(gathered_);
            result_.records.push_back(std::move(record));
        }
        inEntity_ = false;
        gathered_.clear();
        semicolonDropped_ = false;
    }

    CtyReadResult result_;
    bool inEntity_ = false;
    std::string first_;     // the first line of the entity being gathered
    std::string gathered_;  // one buffer for every entity: the lists are cut without copies
    bool semicolonDropped_ = false;
};

}  // namespace

CtyReadResult ReadCtyText(std::string_view text) {
    CtyReader reader;
    ForEachLine(text, [&reader](std::string_view line) { reader.Line(line); });
    return reader.Finish();
}

CountryList ApplyDxccAdifText(std::vector<EntityRecord>& records, std::string_view text) {
    std::unordered_map<std::string, std::size_t> byPrefix;  // exact primaryPrefix -> first index
    for (std::size_t index = 0; index < records.size(); ++index) {
        byPrefix.emplace(records[index].primaryPrefix, index);
    }
    CountryList countryList;
    std::vector<std::pair<std::size_t, std::string>> partOf;  // contest entity -> ADIF code
    ForEachLine(text, [&](std::string_view row) {
        const auto columns = [row](std::size_t first, std::size_t last) {
            return Columns(row, first, last);
        };
        // A row without a prefix names no entity, even one whose cty.dat prefix is empty.
        const std::string key(columns(7, 11));
        if (key.empty()) {
            return;
        }
        if (key.front() == kContestEntityMark) {
            if (const auto found = byPrefix.find(key.substr(1)); found != byPrefix.end()) {
                partOf.emplace_back(found->second, std::string(columns(1, 3)));
            }
            return;
        }
        const auto found = byPrefix.find(key);
        if (found == byPrefix.end()) {
            return;
        }
        EntityRecord& record = records[found->second];
        record.name = std::string(columns(13, 36));
        record.adifCode = std::string(columns(1, 3));
        countryList.push_back(record.name);
    });
    JoinContestEntities(records, partOf);
    countryList.push_back(kUnknownEntity);
    SortCountryList(countryList);
    return countryList;
}

EntityLoadResult LoadEntityTable(const std::filesystem::path& programFolder) {
    EntityLoadResult result;
    const auto fail = [&result](EntityLoadFailure failure, std::string message,
                                std::filesystem::path missing = {}) {
        result.failure = failure;
        result.errorMessage = std::move(message);
        result.missingFile = std::move(missing);
        result.countryList = {kUnknownEntity};
        return std::move(result);
    };
    std::string text;
    const auto ctyPath = programFolder / kCtyFileName;
    if (!Exists(ctyPath)) {
        return fail(EntityLoadFailure::CtyMissing, MissingCtyMessage(), ctyPath);
    }
    CtyReader ctyReader;
    std::string failure;
    const auto readCty = [&ctyReader](const std::filesystem::path& path) {
        ForEachFileLine(path, [&ctyReader](std::string_view line) { ctyReader.Line(line); });
    };
    if (!ReadDataFile(ctyPath, readCty, failure)) {
        return fail(EntityLoadFailure::Unreadable, failure);
    }
    CtyReadResult cty = ctyReader.Finish();
    const auto dxccPath = programFolder / kDxccAdifFileName;
    if (!Exists(dxccPath)) {
        return fail(EntityLoadFailure::DxccAdifMissing, MissingDxccAdifMessage(), dxccPath);
    }
    if (!ReadDataFile(dxccPath, text, failure)) {
        return fail(EntityLoadFailure::Unreadable, failure);
    }
    result.countryList = ApplyDxccAdifText(cty.records, text);
    result.table = EntityTable(std::move(cty.records));
    const auto datesPath = programFolder / kDxccEntitiesFileName;
    if (Exists(datesPath)) {
        if (!ReadDataFile(datesPath, text, failure)) {
            return fail(EntityLoadFailure::Unreadable, failure);
        }
        result.table.SetDxccEntities(ReadDxccEntitiesText(text));
        // After the current entities, so their order and the choice by typing stay.
        // A deleted entity named as a current one (Comoros) keeps the one item.
        for (const EntityRecord& deleted : result.table.DeletedRecords()) {
            if (SelectCountry(result.countryList, deleted.name).index == 0) {
                result.countryList.push_back(deleted.name);
            }
        }
    }
    if (cty.leftOut > 0) {
        result.warnings.push_back(EntitiesLeftOutMessage(cty.leftOut));
    }
    // A damaged or empty file must not pass unnoticed: every import would then store bare
    // codes instead of names, and no call would be placed.
    if (result.table.Count() == 0) {
        result.warnings.push_back(NoEntitiesMessage());
    } else if (result.countryList.size() <= 1) {
        result.warnings.push_back(NoDxccAdifRowsMessage());
    }
    return result;
}

}  // namespace quillmark
