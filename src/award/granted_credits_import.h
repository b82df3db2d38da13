#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "award/granted_credits.h"
#include "entities/entity_table.h"

namespace quillmark {

/// What the DXCC credits of one record's CREDIT_GRANTED field grant.
struct RecordCredits {
    size_t granted = 0;   // slots named (some may have been granted by an earlier record)
    size_t unplaced = 0;  // credits the record cannot place: no entity, band or mode for them
    std::map<std::string, size_t> unknown;  // DXCC credit names we do not know, upper case
};

/// Applies one record text: its entity (EntityByCodeOrCall), its band and mode by the rules of
/// the QSO import (BandFromRecord, ModeFromRecord), and the DXCC credits of CREDIT_GRANTED. Credit
/// names are compared without regard to case, before any ":medium" part; names not starting with
/// "DXCC" belong to other awards and are passed over.
RecordCredits GrantRecordCredits(std::string_view recordText, const EntityTable& entities,
                                 GrantedCredits& credits);

/// A record passed over for its length: its number in the file (from 1) and its first line.
struct OverlongRecord {
    size_t record = 0;
    size_t line = 0;
};

/// What an import of granted credits read.
struct GrantedImport {
    GrantedCredits credits;
    size_t records = 0;             // records read
    size_t recordsWithCredits = 0;  // records that granted at least one slot
    size_t unplaced = 0;
    std::map<std::string, size_t> unknown;
    std::vector<OverlongRecord> overlong;  // records longer than kMaxRecordBytes
};

/// Reads every record of an ADIF file, cut by ADIF's own rule wherever its lines end. Throws
/// FileError when the file cannot be read.
GrantedImport ImportGrantedCredits(const std::filesystem::path& source,
                                   const EntityTable& entities);

/// The report of an import: the slots kept, and what was passed over.
std::string GrantedImportReport(const GrantedImport& import);

}  // namespace quillmark
