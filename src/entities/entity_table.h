#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "core/file_names.h"
#include "entities/dated_prefixes.h"
#include "entities/text_index.h"
#include "map/earth_point.h"

namespace quillmark {

/// The table never holds more records than this; further cty.dat entities are left out.
inline constexpr std::size_t kEntityCapacity = 450;

/// The Country-list item that stands for an unknown entity; always the first item.
inline constexpr const char* kUnknownEntity = "?????";

/// Caption of the message box for a missing or unreadable data file (error icon).
inline constexpr const char* kEntityErrorCaption = "Error";

/// The exact message texts shown at start-up. "\n" is a line break inside the message.
std::string MissingCtyMessage();
std::string MissingDxccAdifMessage();
/// The warnings for data files that exist but give no entity, or no named entity.
std::string NoEntitiesMessage();
std::string NoDxccAdifRowsMessage();
/// The warning for a cty.dat that lists more entities than the table holds.
std::string EntitiesLeftOutMessage(std::size_t leftOut);

/// One DXCC entity. All fields are text as read from the data files.
struct EntityRecord {
    std::string name;           // shown in QSO lines and the Country list
    std::string primaryPrefix;  // no blanks, no leading "*", upper case
    std::string prefixList;     // ",entry,entry,...," without blanks or zone overrides
    std::string adifCode;       // ADIF DXCC code; empty when no dxcc_adif.tnv row matched
    bool contestOnly = false;   // a part of the entity with adifCode, listed apart in cty.dat
    std::string continent{};    // cty.dat's two letters (EU, AS, AF, NA, SA, OC, AN), no blanks
    /// cty.dat's latitude and longitude (which it gives west positive); nothing when either is
    /// no number of the earth.
    std::optional<EarthPoint> position{};
};

/// One DXCC entity of dxcc_entities.tnv, current or deleted, with the days it counts.
struct DxccEntity {
    std::string adifCode;
    std::string name;  // up to 24 characters, as the other names
    bool deleted = false;
    std::string validFrom;  // "YYYY-MM-DD"; empty: from the start of the award
    std::string validTo;    // "YYYY-MM-DD"; empty: it still counts
    std::string prefixes;   // the list's prefixes of the entity's time, comma-separated
};

/// Reads dxcc_entities.tnv text; lines without a code are passed over.
std::vector<DxccEntity> ReadDxccEntitiesText(std::string_view text);

/// The entities in cty.dat order. Record numbers run from 1 to Count(). Every search takes
/// the first record in that order that passes, answered from indexes built once here.
class EntityTable {
  public:
    EntityTable() = default;
    /// Keeps at most kEntityCapacity records and builds the search indexes.
    explicit EntityTable(std::vector<EntityRecord> records);

    std::size_t Count() const { return records_.size(); }
    /// The record of a number from 1 to Count().
    const EntityRecord& Record(std::size_t number) const { return records_.at(number - 1); }
    const std::vector<EntityRecord>& Records() const { return records_; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    /// The number of the first record with this entry in its prefixList; 0 when none has it.
    /// An empty entry or one holding "," is never an entry.
    std::size_t FindNumberByEntry(std::string_view entry) const;
    /// The number of the first record whose prefixList holds the key (",entry,") as an
    /// entry, compared exactly; 0 when none does.
    std::size_t FindNumberByPrefixKey(std::string_view key) const;
    /// The number of the first record whose primaryPrefix equals the prefix without regard
    /// to letter case; 0 when none does.
    std::size_t FindNumberByPrimaryPrefix(std::string_view prefix) const;
    /// The first record whose adifCode equals the code exactly, contest-only parts left out,
    /// else the record of a deleted entity with that code (name and code only); nullptr when
    /// none has it (an empty code never matches).
    const EntityRecord* FindByAdifCode(std::string_view code) const;

    /// Gives the table the DXCC list with dates and the deleted entities.
    void SetDxccEntities(std::vector<DxccEntity> entities);
    /// The DXCC-list entry of a code, or nullptr.
    const DxccEntity* FindDxccEntity(std::string_view code) const;
    /// The DXCC-list entry of an entity by the name a QSO line shows (case ignored): the
    /// entity with that name whose code the table gives it, else a deleted one; or nullptr.
    const DxccEntity* FindDxccEntityByName(std::string_view name) const;
    /// The whole DXCC list, current and deleted entities, as SetDxccEntities gave it.
    const std::vector<DxccEntity>& DxccEntities() const { return dxccEntities_; }
    /// What the DXCC list's prefixes and dates say of a call (upper case, without "/") on a
    /// date: the deleted entity it stands for, or those it may.
    DatedAnswer DatedLookup(std::string_view call, const CalendarDate& date) const {
        return datedPrefixes_.Lookup(call, date, dxccEntities_);
    }
    /// The deleted entities whose codes no current entity has, as records (name and code).
    const std::vector<EntityRecord>& DeletedRecords() const { return deleted_; }
    /// The date of cty.dat's version entry ("=VER20230502"), the first valid one; nothing
    /// when the file carries none.
    const std::optional<CalendarDate>& CtyVersion() const { return ctyVersion_; }

  private:
    // Entries are split: the prefixes that every shortening probe tries stay in a small
    // table that keeps in cache, apart from the many "=" whole-call entries. Built once the
    // table has answered a few searches by walking the lists: only the callsign lookup needs
    // them, and indexing the tens of thousands of entries touches a megabyte that a command
    // placing one or two calls never repays. Copies of a table share them, as they share the
    // records' order.
    struct EntryIndexes {
        std::once_flag built;
        std::atomic<std::size_t> walked{0};  // searches answered by walking the lists
        TextIndex prefixes;                  // entries without a leading "=" -> first record number
        TextIndex exactCalls;                // entries with a leading "=" -> first record number
    };
    const EntryIndexes& Entries() const;
    std::size_t FindNumberByWalking(std::string_view entry) const;

    std::vector<EntityRecord> records_;
    std::shared_ptr<EntryIndexes> entries_ = std::make_shared<EntryIndexes>();
    TextIndex byPrimaryPrefix_;  // primaryPrefix in upper case -> first record number
    TextIndex byAdifCode_;       // adifCode -> first record number
    TextIndex byUpperName_;      // name in upper case -> first record number with a code
    TextIndex dxccByCode_;       // adifCode -> first DXCC-list number
    std::vector<DxccEntity> dxccEntities_;
    DatedPrefixes datedPrefixes_;
    std::vector<EntityRecord> deleted_;
    std::optional<CalendarDate> ctyVersion_;
};

/// The items of the Country field: "?????" first, then the names of every entity a
/// dxcc_adif.tnv row matched (one per row, duplicates kept), sorted without regard to case.
using CountryList = std::vector<std::string>;

/// Orders the Country list as the window's sorted list does: "?????" first, then case
/// ignored, marks before digits before letters; equal items keep their order. The window shows the
/// items in this order and must not sort them again.
void SortCountryList(CountryList& list);

/// What reading cty.dat gives.
struct CtyReadResult {
    std::vector<EntityRecord> records;  // at most kEntityCapacity, names and prefixes only
    std::size_t leftOut = 0;            // entities past the capacity that were not stored
};

/// Reads cty.dat text. Never fails: a damaged line gives a record with odd or empty fields.
CtyReadResult ReadCtyText(std::string_view text);

/// Marks a dxcc_adif.tnv row of a contest-only entity: "*IT9" ties Sicily to the code of Italy.
/// The described reading finds no entity for such a row and passes over it.
inline constexpr char kContestEntityMark = '*';

/// Applies dxcc_adif.tnv text to the records (names and codes) and gives the Country list,
/// sorted and with "?????" first. A contest-only entity's row gives it the name and code of
/// the entity that holds that code, and adds no item.
CountryList ApplyDxccAdifText(std::vector<EntityRecord>& records, std::string_view text);

/// Removes zone overrides: every "(...)" first, then every "[...]". An opening mark without a
/// closing mark after it ends that removal and stays in the text with all that follows it.
std::string RemoveZoneOverrides(std::string text);

/// Why loading did not give a table.
enum class EntityLoadFailure {
    None,
    CtyMissing,       // no cty.dat in the program folder
    DxccAdifMissing,  // no dxcc_adif.tnv in the program folder
    Unreadable,       // a data file exists but could not be read
};

/// The outcome of LoadEntityTable. On failure the program must end: errorMessage goes in a
/// box with caption kEntityErrorCaption and nothing after this start-up step runs.
struct EntityLoadResult {
    EntityTable table;
    CountryList countryList;  // the Country field's items; select item 0 ("?????")
    EntityLoadFailure failure = EntityLoadFailure::None;
    std::filesystem::path missingFile;  // set for CtyMissing and DxccAdifMissing
    std::string errorMessage;           // the exact text to show on failure
    std::vector<std::string> warnings;  // shown after a successful load; the program goes on

    bool Succeeded() const { return failure == EntityLoadFailure::None; }
};

/// Reads cty.dat and then dxcc_adif.tnv from the program folder, then dxcc_entities.tnv when
/// it is there (without it no deleted entity and no date is known). The deleted entities
/// follow the current ones in the Country list.
EntityLoadResult LoadEntityTable(const std::filesystem::path& programFolder);

}  // namespace quillmark
