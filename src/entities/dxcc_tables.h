#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entities/cty_reader.h"

namespace quillmark {

/// The Country-list item that stands for an unknown entity; always the first item.
inline constexpr const char* kUnknownEntity = "?????";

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

/// The items of the Country field: "?????" first, then the names of every entity a
/// dxcc_adif.tnv row matched (one per row, duplicates kept), sorted without regard to case.
using CountryList = std::vector<std::string>;

/// Orders the Country list as the window's sorted list does: "?????" first, then case
/// ignored, marks before digits before letters; equal items keep their order. The window shows the
/// items in this order and must not sort them again.
void SortCountryList(CountryList& list);

/// Marks a dxcc_adif.tnv row of a contest-only entity: "*IT9" ties Sicily to the code of Italy.
/// The described reading finds no entity for such a row and passes over it.
inline constexpr char kContestEntityMark = '*';

/// Applies dxcc_adif.tnv text to the records (names and codes) and gives the Country list,
/// sorted and with "?????" first. A contest-only entity's row gives it the name and code of
/// the entity that holds that code, and adds no item.
CountryList ApplyDxccAdifText(std::vector<EntityRecord>& records, std::string_view text);

}  // namespace quillmark
