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
    if (options.qslReceived) {
        const bool fromLotw = lotwReport || fields.lotwFields;
        const bool qslReceived = SaysReceived(fields.qslReceived);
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
