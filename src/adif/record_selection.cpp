#include "adif/record_selection.h"

#include <optional>

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

bool CardReceived(std::optional<std::string_view> qslReceived) {
    std::string_view value = TrimBlanks(qslReceived.value_or(""));
    return value.size() == 1 && (AsciiUpper(value[0]) == 'Y' || AsciiUpper(value[0]) == 'V');
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view upperStart) {
    return text.size() >= upperStart.size() &&
           IsAdifName(text.substr(0, upperStart.size()), upperStart);
}

}  // namespace

bool ListsDxccCredit(std::string_view creditGranted) {
    while (!creditGranted.empty()) {
        size_t comma = creditGranted.find(',');
        std::string_view credit = creditGranted.substr(0, comma);
        creditGranted =
            comma == std::string_view::npos ? std::string_view{} : creditGranted.substr(comma + 1);
        std::string_view name = TrimBlanks(credit.substr(0, credit.find(':')));
        if (IsAdifName(name, "DXCC") || StartsWithIgnoringCase(name, "DXCC_")) {
            return true;
        }
    }
    return false;
}

LeftOutReason SelectRecord(std::string_view recordText, const ImportOptions& options) {
    if (!options.qslReceived && !options.notGranted) {
        return LeftOutReason::None;
    }
    // One walk over the fields finds both; the first of each name counts.
    std::optional<std::string_view> qslReceived;
    std::optional<std::string_view> creditGranted;
    AdifFieldCursor cursor(recordText);
    while (auto field = cursor.Next()) {
        if (!qslReceived && IsAdifName(field->name, "QSL_RCVD")) {
            qslReceived = field->value;
        } else if (!creditGranted && IsAdifName(field->name, "CREDIT_GRANTED")) {
            creditGranted = field->value;
        }
    }
    if (options.qslReceived && !CardReceived(qslReceived)) {
        return LeftOutReason::NoCardReceived;
    }
    if (options.notGranted && creditGranted && ListsDxccCredit(*creditGranted)) {
        return LeftOutReason::CreditGranted;
    }
    return LeftOutReason::None;
}

}  // namespace quillmark
