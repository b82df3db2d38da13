#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "award/granted_credits.h"
#include "entities/entity_table.h"

namespace quillmark {

/// What the DXCC credits of one record's CREDIT_GRANTED field grant.
struct RecordCredits {
    size_t granted = 0;   // slots named (some may have been granted by an earlier record)
    size_t unplaced = 0;  // credits the record cannot place: no entity, band or mode for them
    std::map<std::string, size_t> unknown;  // DXCC credit names we do not know, upper case
};

/// Applies one record text: its entity (DXCC code, else the call through the lookup), its band
/// (BAND, else FREQ) and mode, and the DXCC credits of CREDIT_GRANTED. Credit names are
/// compared without regard to case, before any ":medium" part; names not starting with "DXCC"
/// belong to other awards and are passed over.
RecordCredits GrantRecordCredits(std::string_view recordText, const EntityTable& entities,
                                 GrantedCredits& credits);

/// What an import of granted credits read.
struct GrantedImport {
    GrantedCredits credits;
    size_t records = 0;             // records read
    size_t recordsWithCredits = 0;  // records that granted at least one slot
    size_t unplaced = 0;
    std::map<std::string, size_t> unknown;
};

/// Reads every record of an ADIF file. Throws FileError when the file cannot be read.
GrantedImport ImportGrantedCredits(const std::filesystem::path& source,
                                   const EntityTable& entities);

/// The report of an import: the slots kept, and what was passed over.
std::string GrantedImportReport(const GrantedImport& import);

}  // namespace quillmark
