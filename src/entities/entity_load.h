#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/entity_table.h"
#include "storage/file_names.h"

namespace quillmark {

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
