#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "adif/record_fields.h"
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
/// A maritime or aeronautical mobile call (/MM, /AM), whatever DXCC code the record gives.
inline constexpr std::string_view kNoEntityCallLabel =
    "Maritime or aeronautical mobile, counts for no DXCC entity: ";
/// A band (from BAND, or from a frequency outside the band table) that the single-QSO order
/// cannot place; such a record is set aside instead of stopping the whole import.
inline constexpr std::string_view kUnknownBandLabel = "Unknown band:";
/// A record too long to hold (the reader's limit); only its first part is logged.
inline constexpr std::string_view kOverlongLabel = "Record longer than 1 MiB: ";

/// A propagation path that DXCC does not count (a repeater, or a link through the internet),
/// with the label of its rejection. Such a record is rejected only once the rules above have
/// accepted it, so every other rejection keeps its reason.
struct NonRadioPath {
    std::string_view propMode;
    std::string_view label;
};
inline constexpr std::array<NonRadioPath, 4> kNonRadioPaths = {{
    {"RPT", "Not valid for DXCC (PROP_MODE RPT): "},
    {"ECH", "Not valid for DXCC (PROP_MODE ECH): "},
    {"INTERNET", "Not valid for DXCC (PROP_MODE INTERNET): "},
    {"IRL", "Not valid for DXCC (PROP_MODE IRL): "},
}};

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
    std::string band;  // upper case; empty when no band holds the frequency
};

/// Reads the band and frequency fields of a record text (tags in any letter case) by the
/// one-digit rule.
AdifBand BandFromRecord(std::string_view recordText);

/// The band of a frequency in megahertz (a "." as decimal point): by its whole-megahertz part
/// in the band table ("14.074" gives "20M"), else by the band range that holds it ("146.52"
/// and "014" give "2M" and "20M"); empty when neither places it.
std::string_view BandOfFrequency(std::string_view frequency);

/// The mode the import gives a record (PHONE, CW or RTTY) by the one-digit rule, its
/// propagation aside; nothing when it has no MODE tag, a blank mode or a length the rule
/// cannot read.
std::optional<std::string_view> ModeFromRecord(std::string_view recordText);

/// What a record without a DXCC code gets.
enum class MissingCode {
    Reject,    // the record is rejected as having no DXCC field
    FromCall,  // the entity comes from EntityByCodeOrCall; the record is rejected only when
               // that names none
};

/// Applies the field rules in their order (one_digit_rule.h); an overlong record is rejected
/// before them. Then the award's propagation rule: PROP_MODE SAT makes the line a SAT line on
/// its band, a path of kNonRadioPaths rejects the record. Throws ConversionError when a length
/// in the CALL, MODE or DXCC tag is not a whole number; that stops the import at this record
/// (the DXCC tag does not count with MissingCode::FromCall). `fields` are the record's ADIF
/// fields when the caller has read them already; otherwise they are read when needed.
AdifRecordResult ReadAdifRecord(const AdifRecord& record, const EntityTable& entities,
                                MissingCode missingCode = MissingCode::Reject,
                                const RecordFields* fields = nullptr);

/// Convenience for a text without separate untrimmed form (tests, tools).
AdifRecordResult ReadAdifRecord(std::string_view recordText, const EntityTable& entities,
                                MissingCode missingCode = MissingCode::Reject);

}  // namespace quillmark
