#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ascii.h"
#include "core/calendar_date.h"

namespace quillmark {

struct DxccEntity;

/// What the DXCC list's prefixes and dates say of a call on a date. The list names a deleted
/// entity's prefixes of its time; where one deleted entity alone holds the call's longest
/// prefix on that date, the call stands for it. Where several do (VQ9: Aldabra, Desroches,
/// Farquhar), or the prefix is a current entity's prefix and one digit, a call area of that
/// entity as well (ZS1: Penguin Islands or South Africa), the list cannot settle it.
struct DatedAnswer {
    /// The one deleted entity the call stands for; nullptr when the list does not settle it.
    const DxccEntity* settled = nullptr;
    /// The entities the call may stand for where the list names a deleted one: the settled one
    /// alone, or those it could not tell apart. Empty when no deleted entity's prefix fits.
    std::vector<const DxccEntity*> candidates;
};

/// The prefixes of the DXCC list with the days each entity counts, indexed once.
class DatedPrefixes {
  public:
    DatedPrefixes() = default;
    explicit DatedPrefixes(const std::vector<DxccEntity>& entities);

    /// The answer for a call (upper case, without "/") on a date; the entities are those the
    /// index was built from.
    DatedAnswer Lookup(std::string_view call, const CalendarDate& date,
                       const std::vector<DxccEntity>& entities) const;

  private:
    struct Days {
        std::optional<CalendarDate> from;
        std::optional<CalendarDate> to;
        bool deleted = false;
        bool Hold(const CalendarDate& date) const {
            return (!from || date >= *from) && (!to || date <= *to);
        }
    };
    // The entities, by index, that hold a prefix and count on the date.
    std::vector<std::uint32_t> HoldersOn(std::string_view prefix, const CalendarDate& date) const;

    std::unordered_map<std::string, std::vector<std::uint32_t>, TextHash, std::equal_to<>>
        byPrefix_;
    std::vector<Days> days_;
    std::size_t longest_ = 0;
};

}  // namespace quillmark
