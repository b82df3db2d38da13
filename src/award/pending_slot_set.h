#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "award/award_slots.h"
#include "award/granted_credits.h"
#include "core/ascii.h"

namespace quillmark {

/// The slots that applications already sent claim and the award has not granted yet, each with
/// the lowest number of the applications that claim it. Entities compare without regard to
/// case.
class PendingSlots {
  public:
    /// Marks the slot pending in application `number`; the lowest number stays.
    void Add(std::string_view entity, size_t column, size_t number);
    /// The lowest application the slot is pending in; nothing when it is not pending.
    std::optional<size_t> ApplicationOf(std::string_view entity, size_t column) const;
    bool Empty() const { return slots_.Empty(); }
    /// The pending slots as a plain slot set, for whatever takes a set of slots.
    const GrantedCredits& Slots() const { return slots_; }

  private:
    GrantedCredits slots_;
    // Upper-case entity -> per column the lowest application, 0 where none.
    std::map<std::string, ColumnCounts, AsciiCaseLess> lowest_;
};

/// The granted slots and the pending ones in one set: what an application being prepared need
/// not claim again.
GrantedCredits GrantedOrPending(const GrantedCredits& granted, const PendingSlots* pending);

}  // namespace quillmark
