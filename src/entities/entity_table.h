#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "entities/cty_reader.h"
#include "entities/dated_prefixes.h"
#include "entities/dxcc_tables.h"
#include "entities/text_index.h"

namespace quillmark {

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

}  // namespace quillmark
