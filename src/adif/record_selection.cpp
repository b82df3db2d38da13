#include "adif/record_selection.h"

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

bool ListsDxccCredit(std::string_view creditGranted) {
    return !DxccCreditNames(creditGranted).empty();
}

bool IsLotwReportHeader(std::string_view header) {
    return ContainsUpper(header, "LOGBOOK OF THE WORLD") ||
           EqualIgnoringAsciiCase(TrimBlanks(FindAdifField(header, "PROGRAMID").value_or("")),
                                  "LOTW");
}

LeftOutReason SelectRecord(const RecordFields& fields, bool lotwReport,
                           const ImportOptions& options) {
    const bool fromLotw = lotwReport || fields.lotwFields;
    const bool qslReceived = SaysReceived(fields.qslReceived);
    // A QSO LoTW confirms is claimed online: its card, if any, need not go in the envelope.
    if (options.notLotwConfirmed &&
        ((qslReceived && fromLotw) || SaysReceived(fields.lotwQslReceived))) {
        return LeftOutReason::ClaimOnline;
    }
    if (options.qslReceived) {
        if (!qslReceived || fromLotw) {
            return (qslReceived && fromLotw) || SaysReceived(fields.lotwQslReceived)
                       ? LeftOutReason::LotwConfirmed
                       : LeftOutReason::NoCardReceived;
        }
    }
    if (options.notGranted && fields.creditGranted && ListsDxccCredit(*fields.creditGranted)) {
        return LeftOutReason::CreditGranted;
    }
    return LeftOutReason::None;
}

}  // namespace quillmark
