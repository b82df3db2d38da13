#pragma once

#include <string_view>

#include "core/settings.h"

namespace quillmark {

/// Why the selection options leave a record out.
enum class LeftOutReason {
    None,            // the record is taken
    NoCardReceived,  // cards received only: its QSL_RCVD is not "Y" or "V"
    CreditGranted,   // not granted: its CREDIT_GRANTED lists a DXCC credit
};

/// Whether a CREDIT_GRANTED value lists a DXCC credit: a comma-separated credit whose name,
/// before any ":medium" part, is "DXCC" or starts with "DXCC_", in any letter case.
bool ListsDxccCredit(std::string_view creditGranted);

/// Applies the cards-received and not-granted options to a record text, the first before the
/// second. Both fields are read by ADIF's own rule; a record without the field has no card
/// received and no credit granted.
LeftOutReason SelectRecord(std::string_view recordText, const ImportOptions& options);

}  // namespace quillmark
