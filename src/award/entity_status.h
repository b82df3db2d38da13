#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "entities/entity_table.h"

namespace quillmark {

/// The label of a deleted entity's row in the award progress: its name and this mark.
inline constexpr std::string_view kDeletedEntityMark = " (deleted)";

/// What the award progress knows of the DXCC list: which entities (by the name a QSO line
/// shows) are deleted, and how many entities are current. Deleted entities count for the
/// all-time totals, never for the Challenge, the Honor Roll or a current total.
class EntityStatus {
  public:
    /// Knows no deleted entity and no current count.
    EntityStatus() = default;
    /// From the table's DXCC list; a name that a current entity also has (Comoros) is current.
    explicit EntityStatus(const EntityTable& table);

    /// Whether a name (case ignored) is a deleted entity's.
    bool IsDeleted(std::string_view name) const;
    /// The number of current entities, 0 when the DXCC list is not known.
    std::size_t CurrentCount() const { return currentCount_; }

  private:
    std::set<std::string> deletedKeys_;  // upper-case names
    std::size_t currentCount_ = 0;
};

/// A grid row's name as the progress shows it: the entity, marked when it is deleted.
std::string EntityLabel(std::string_view entity, bool deleted);

}  // namespace quillmark
