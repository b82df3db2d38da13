#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "entities/entity_table.h"

namespace quillmark {

/// The fields of one record read by ADIF's own rule, in one walk: every field the import and
/// the credits import read that the one-digit rule (one_digit_rule.h) does not pin. The first
/// field of each name counts; the views point into the record text.
struct RecordFields {
    std::optional<std::string_view> call;
    std::optional<std::string_view> dxcc;
    std::optional<std::string_view> propMode;
    std::optional<std::string_view> qslReceived;      // QSL_RCVD: a card, unless from LoTW
    std::optional<std::string_view> lotwQslReceived;  // LOTW_QSL_RCVD
    std::optional<std::string_view> creditGranted;
    bool lotwFields = false;  // an APP_LOTW_ field: the record comes from a LoTW report
};

/// Reads the fields above from a record text.
RecordFields ReadRecordFields(std::string_view recordText);

/// Whether a QSL-received value says yes: "Y" or "V", in any letter case, blanks aside.
bool SaysReceived(std::optional<std::string_view> value);

/// The DXCC credits of a CREDIT_GRANTED value: each comma-separated credit's name before any
/// ":medium" part, trimmed, when it is "DXCC" or starts with "DXCC_" in any letter case.
std::vector<std::string_view> DxccCreditNames(std::string_view creditGranted);

/// The entity a record names: by its DXCC code, or, when it has none (no field, empty or "0"),
/// by the entity the callsign lookup places its CALL in.
struct RecordEntity {
    const EntityRecord* record = nullptr;  // the entity found, if any
    std::string_view unknownCode;          // a code the table lacks (record is then null)
};

/// Finds the entity of a record as above; a call placed in an entity without ADIF code (not in
/// the Country list) names none. With the QSO's date, a call the DXCC list's dated prefixes
/// settle on a deleted entity names that one (FindEntityRecordByCallOn).
RecordEntity EntityByCodeOrCall(const RecordFields& fields, const EntityTable& entities,
                                const std::optional<CalendarDate>& date = std::nullopt);

}  // namespace quillmark
