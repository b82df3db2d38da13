#pragma once

#include <string_view>

#include "adif/record_fields.h"
#include "storage/settings.h"

namespace quillmark {

/// Why the selection options leave a record out.
enum class LeftOutReason {
    None,            // the record is taken
    NoCardReceived,  // cards received only: no card was received
    LotwConfirmed,   // cards received only: confirmed through LoTW, not by card
    CreditGranted,   // not granted: its CREDIT_GRANTED lists a DXCC credit
    ClaimOnline,     // not LoTW confirmed: LoTW confirms it, so it needs no card
};

/// Whether a CREDIT_GRANTED value lists a DXCC credit (DxccCreditNames finds one).
bool ListsDxccCredit(std::string_view creditGranted);

/// Whether an ADIF header is that of a LoTW report: it names "Logbook of the World", or its
/// PROGRAMID is "LoTW" (any letter case).
bool IsLotwReportHeader(std::string_view header);

/// Applies the selection options to a record's fields: not LoTW confirmed first, then cards
/// received, then not granted. A record without the fields has no card received, no LoTW
/// confirmation and no credit granted. In a LoTW report (`lotwReport`, or a record with
/// APP_LoTW_ fields) QSL_RCVD tells a LoTW confirmation, not a card; so does LOTW_QSL_RCVD in
/// any log.
LeftOutReason SelectRecord(const RecordFields& fields, bool lotwReport,
                           const ImportOptions& options);

}  // namespace quillmark
