#pragma once

#include <bitset>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "award/award_slots.h"
#include "core/ascii.h"

namespace quillmark {

/// One granted slot: an entity (as the QSO lines name it) in one award column.
struct GrantedSlot {
    std::string entity;
    size_t column = 0;

    bool operator==(const GrantedSlot&) const = default;
};

/// The slots the award already granted. Entities are compared without regard to case, as the
/// Country list compares them.
class GrantedCredits {
  public:
    /// Adds a slot; false when it was there already.
    bool Grant(std::string_view entity, size_t column);
    bool Has(std::string_view entity, size_t column) const;
    /// Whether every slot a QSO claims is granted: such a QSO brings no new credit.
    bool HasAll(std::string_view entity, const QsoColumns& columns) const;

    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    /// Every slot, entities in letter order (case ignored), columns in grid order.
    std::vector<GrantedSlot> Slots() const;

  private:
    struct Entity {
        std::string name;  // as first granted
        std::bitset<kAwardColumnCount> columns;
    };
    std::map<std::string, Entity, AsciiCaseLess> byKey_;  // upper-case name -> entity
    size_t count_ = 0;
};

/// The file of granted slots in a program folder.
std::filesystem::path GrantedCreditsPath(const std::filesystem::path& folder);

/// The line of a slot in that file: the column name, a comma, the entity ("20M,Japan").
std::string GrantedSlotLine(const GrantedSlot& slot);

/// The slot of such a line, blanks around either part aside; nothing when the line is none.
std::optional<GrantedSlot> GrantedSlotOfLine(std::string_view line);

/// What reading the file gave: the slots, and one message for all the damaged lines, which
/// are skipped (empty when there are none).
struct GrantedCreditsRead {
    GrantedCredits credits;
    std::string damagedLines;
};

/// Reads the file; a missing file holds no slots. Throws FileError when it cannot be read.
GrantedCreditsRead ReadGrantedCredits(const std::filesystem::path& folder);

/// Replaces the file as a whole with the slots, atomically; no slots leave it empty. Throws
/// FileError.
void WriteGrantedCredits(const std::filesystem::path& folder, const GrantedCredits& credits);

}  // namespace quillmark
