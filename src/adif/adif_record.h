#pragma once

#include <string>
#include <string_view>

#include "core/qso_line.h"
#include "entities/entity_table.h"

namespace quillmark {

/// The reasons a record is rejected, written as the first of its two lines in the
/// bad-records file (trailing blanks are part of the labels).
inline constexpr std::string_view kNoDateLabel = "No QSO_DATE field:";
inline constexpr std::string_view kDateErrorLabel = "Error in QSO_DATE field:";
inline constexpr std::string_view kNoCallLabel = "No CALL field: ";
inline constexpr std::string_view kNoBandLabel = "No freq and band information:";
inline constexpr std::string_view kNoModeLabel = "No MODE field: ";
inline constexpr std::string_view kNoDxccLabel = "No DXCC field: ";
/// With the entity taken from the call: a maritime or aeronautical mobile call (/MM, /AM).
inline constexpr std::string_view kNoEntityCallLabel =
    "Maritime or aeronautical mobile, counts for no DXCC entity: ";
/// A band (from BAND, or from a frequency outside the band table) that the single-QSO order
/// cannot place; such a record is set aside instead of stopping the whole import.
inline constexpr std::string_view kUnknownBandLabel = "Unknown band:";
/// A record too long to hold (the reader's limit); only its first part is logged.
inline constexpr std::string_view kOverlongLabel = "Record longer than 1 MiB: ";

/// One record as the reader cuts it: the joined lines, and the same text trimmed.
struct AdifRecord {
    std::string_view joined;  // the record's lines joined, before trimming
    std::string_view text;    // joined without leading and trailing blanks and controls
    bool overlong = false;    // too long to hold: joined and text are only its first part
};

/// What the field rules make of one record.
struct AdifRecordResult {
    bool accepted = false;
    QsoLine line;                 // the 98-character import line, when accepted
    std::string_view label;       // the rejection label, when rejected
    std::string_view loggedText;  // what the bad-records file gets under the label
};

/// The band of a record: the BAND value when there is one, else the band of the FREQ value;
/// `found` is false when the record has neither a band nor a frequency text.
struct AdifBand {
    bool found = false;
    std::string band;  // upper case; empty when the frequency lies outside the band table
};

/// Reads the band and frequency fields of a record text (tags in any letter case).
AdifBand BandFromRecord(std::string_view recordText);

/// The band of a frequency text by its whole megahertz ("14.074" gives "20M"); empty outside
/// the band table.
std::string_view BandOfFrequency(std::string_view frequency);

/// What a record without a DXCC code gets.
enum class MissingCode {
    Reject,    // the record is rejected as having no DXCC field
    FromCall,  // the DXCC field is read by ADIF's own rule; a record without a code (none,
               // empty or "0") takes the entity the callsign lookup places its CALL in, and is
               // rejected only when the lookup places it nowhere
};

/// Applies the field rules in their order; an overlong record is rejected before them. Throws
/// ConversionError when a length in the CALL, MODE or DXCC tag is not a whole number; that stops
/// the import at this record (the DXCC tag does not count with MissingCode::FromCall).
AdifRecordResult ReadAdifRecord(const AdifRecord& record, const EntityTable& entities,
                                MissingCode missingCode = MissingCode::Reject);

/// Convenience for a text without separate untrimmed form (tests, tools).
AdifRecordResult ReadAdifRecord(std::string_view recordText, const EntityTable& entities,
                                MissingCode missingCode = MissingCode::Reject);

}  // namespace quillmark
