#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "entities/entity_table.h"

namespace quillmark {

/// The Country-list item chosen for a call or entity.
struct CountrySelection {
    std::size_t index = 0;  // position in the Country list; 0 is "?????"
    std::string item;       // the item's text, as the list holds it
};

/// The item whose text equals the name without regard to case (the first such item), or
/// "?????" at index 0 when the list has none.
CountrySelection SelectCountry(const CountryList& countryList, std::string_view name);

/// The prefix-list search: the first entity holding the key (",entry,"), or nullptr.
const EntityRecord* FindByPrefixList(const EntityTable& table, std::string_view key);
/// The primary-prefix search, letter case ignored: the first such entity, or nullptr.
const EntityRecord* FindByPrimaryPrefix(const EntityTable& table, std::string_view prefix);

/// Whether the call is a ship's or an aircraft's ("/MM", "/AM", possibly followed by portable
/// suffixes): such a station counts for no entity.
bool CountsForNoEntity(std::string_view call);

/// The entity guessed for a call (upper case, as the Call field holds it), or nullptr.
const EntityRecord* FindEntityRecordByCall(const EntityTable& table, std::string_view call);

/// What the DXCC list's dated prefixes say of a call on a QSO's date (DatedAnswer): for a call
/// without "/" once its portable suffixes are dropped; nothing for a ship, an aircraft or a call
/// with another "/" part.
DatedAnswer DatedLookupOfCall(const EntityTable& table, std::string_view call,
                              const CalendarDate& date);

/// The entity of a call on a QSO's date: the deleted entity the DXCC list's prefixes and dates
/// settle on (Y21AA in 1985 is East Germany), else as FindEntityRecordByCall.
const EntityRecord* FindEntityRecordByCallOn(const EntityTable& table, std::string_view call,
                                             const CalendarDate& date);
/// The same with the answer DatedLookupOfCall gave for the call on that date.
const EntityRecord* FindEntityRecordByCallOn(const EntityTable& table, std::string_view call,
                                             const DatedAnswer& dated);

/// The Country-list item to select once the focus leaves the Call field: "?????" for an
/// empty call, a call that matches nothing, or an entity whose name the list lacks.
CountrySelection FindEntityByCall(const EntityTable& table, const CountryList& countryList,
                                  std::string_view call);

}  // namespace quillmark
