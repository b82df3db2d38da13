#include "adif/record_fields.h"

#include <string>

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/qso_line.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

void KeepFirst(std::optional<std::string_view>& slot, std::string_view value) {
    if (!slot) {
        slot = value;
    }
}

}  // namespace

RecordFields ReadRecordFields(std::string_view recordText) {
    RecordFields fields;
    AdifFieldCursor cursor(recordText);
    while (auto field = cursor.Next()) {
        const std::string_view name = field->name;
        if (IsAdifName(name, "CALL")) {
            KeepFirst(fields.call, field->value);
        } else if (IsAdifName(name, "DXCC")) {
            KeepFirst(fields.dxcc, field->value);
        } else if (IsAdifName(name, "PROP_MODE")) {
            KeepFirst(fields.propMode, field->value);
        } else if (IsAdifName(name, "QSL_RCVD")) {
            KeepFirst(fields.qslReceived, field->value);
        } else if (IsAdifName(name, "LOTW_QSL_RCVD")) {
            KeepFirst(fields.lotwQslReceived, field->value);
        } else if (IsAdifName(name, "CREDIT_GRANTED")) {
            KeepFirst(fields.creditGranted, field->value);
        } else if (StartsWithUpper(name, "APP_LOTW_")) {
            fields.lotwFields = true;
        }
    }
    return fields;
}

bool SaysReceived(std::optional<std::string_view> value) {
    std::string_view trimmed = TrimBlanks(value.value_or(""));
    return trimmed.size() == 1 && (AsciiUpper(trimmed[0]) == 'Y' || AsciiUpper(trimmed[0]) == 'V');
}

std::vector<std::string_view> DxccCreditNames(std::string_view creditGranted) {
    std::vector<std::string_view> names;
    while (!creditGranted.empty()) {
        size_t comma = creditGranted.find(',');
        std::string_view credit = creditGranted.substr(0, comma);
        creditGranted =
            comma == std::string_view::npos ? std::string_view{} : creditGranted.substr(comma + 1);
        std::string_view name = TrimBlanks(credit.substr(0, credit.find(':')));
        if (IsAdifName(name, "DXCC") || StartsWithUpper(name, "DXCC_")) {
            names.push_back(name);
        }
    }
    return names;
}

RecordEntity EntityByCodeOrCall(const RecordFields& fields, const EntityTable& entities,
                                const std::optional<CalendarDate>& date) {
    std::string_view code = TrimBlanks(fields.dxcc.value_or(""));
    if (!code.empty() && code != "0") {
        const EntityRecord* found = entities.FindByAdifCode(code);
        return found != nullptr ? RecordEntity{found, {}} : RecordEntity{nullptr, code};
    }
    std::string call = AsciiUpper(TrimBlanks(fields.call.value_or("")));
    const EntityRecord* found = call.empty() ? nullptr
                                : date       ? FindEntityRecordByCallOn(entities, call, *date)
                                             : FindEntityRecordByCall(entities, call);
    if (found == nullptr || found->adifCode.empty()) {
        return {};
    }
    return {found, {}};
}

}  // namespace quillmark
