#include "award/granted_credits_import.h"

#include <optional>
#include <vector>

#include "adif/adif_fields.h"
#include "adif/adif_reader.h"
#include "adif/adif_record.h"
#include "core/ascii.h"
#include "core/message_list.h"
#include "core/qso_line.h"
#include "core/vocabulary.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

// What a credit name asks for: a fixed column, or the record's own band or mode.
enum class CreditTarget { Column, RecordBand, RecordMode, Unknown };

struct CreditMeaning {
    CreditTarget target = CreditTarget::Unknown;
    size_t column = 0;
};

CreditMeaning MeaningOf(std::string_view upperName) {
    if (upperName == "DXCC" || upperName == "DXCC_MIXED") {
        return {CreditTarget::Column, kMixedColumn};
    }
    if (upperName == "DXCC_BAND") {
        return {CreditTarget::RecordBand};
    }
    if (upperName == "DXCC_MODE") {
        return {CreditTarget::RecordMode};
    }
    std::string_view named = upperName.substr(std::string_view("DXCC_").size());
    // The digital award is kept as our RTTY column, as the import keeps digital modes.
    if (named == "DIGITAL") {
        named = "RTTY";
    }
    if (auto column = ModeColumn(named)) {
        return {CreditTarget::Column, *column};
    }
    if (auto column = BandColumn(named)) {
        return {CreditTarget::Column, *column};
    }
    return {};
}

const EntityRecord* EntityOfRecord(std::string_view text, const EntityTable& entities) {
    if (auto code = FindAdifField(text, "DXCC")) {
        std::string_view trimmed = TrimBlanks(*code);
        if (!trimmed.empty() && trimmed != "0") {
            return entities.FindByAdifCode(trimmed);
        }
    }
    if (auto call = FindAdifField(text, "CALL")) {
        std::string upper = AsciiUpper(TrimBlanks(*call));
        if (!upper.empty()) {
            return FindEntityRecordByCall(entities, upper);
        }
    }
    return nullptr;
}

std::optional<size_t> ModeColumnOfRecord(std::string_view text) {
    auto mode = FindAdifField(text, "MODE");
    if (!mode) {
        return std::nullopt;
    }
    return ModeColumn(ModeOfAdifMode(AsciiUpper(TrimBlanks(*mode))));
}

// The DXCC credit names of a CREDIT_GRANTED value, upper case, each cut before ":".
std::vector<std::string> DxccCreditNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        std::string name = AsciiUpper(TrimBlanks(item.substr(0, item.find(':'))));
        if (name == "DXCC" || name.starts_with("DXCC_")) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

}  // namespace

RecordCredits GrantRecordCredits(std::string_view recordText, const EntityTable& entities,
                                 GrantedCredits& credits) {
    RecordCredits result;
    auto list = FindAdifField(recordText, "CREDIT_GRANTED");
    if (!list) {
        return result;
    }
    std::vector<std::string> names = DxccCreditNames(*list);
    if (names.empty()) {
        return result;
    }
    const EntityRecord* entity = EntityOfRecord(recordText, entities);
    for (const std::string& name : names) {
        CreditMeaning meaning = MeaningOf(name);
        std::optional<size_t> column;
        switch (meaning.target) {
            case CreditTarget::Unknown:
                ++result.unknown[name];
                continue;
            case CreditTarget::Column:
                column = meaning.column;
                break;
            case CreditTarget::RecordBand:
                column = BandColumn(BandFromRecord(recordText).band);
                break;
            case CreditTarget::RecordMode:
                column = ModeColumnOfRecord(recordText);
                break;
        }
        if (entity == nullptr || !column) {
            ++result.unplaced;
            continue;
        }
        credits.Grant(entity->name, *column);
        ++result.granted;
    }
    return result;
}

GrantedImport ImportGrantedCredits(const std::filesystem::path& source,
                                   const EntityTable& entities) {
    GrantedImport result;
    AdifReader reader(source);
    reader.SkipHeader();
    while (!reader.AtEnd()) {
        std::optional<AdifRecord> record = reader.NextRecord();
        if (!record) {
            continue;
        }
        ++result.records;
        if (record->overlong) {
            continue;
        }
        RecordCredits granted = GrantRecordCredits(record->text, entities, result.credits);
        if (granted.granted > 0) {
            ++result.recordsWithCredits;
        }
        result.unplaced += granted.unplaced;
        for (const auto& [name, count] : granted.unknown) {
            result.unknown[name] += count;
        }
    }
    return result;
}

std::string GrantedImportReport(const GrantedImport& import) {
    std::string report = std::to_string(import.credits.Count()) + " granted slots from " +
                         std::to_string(import.recordsWithCredits) + " of " +
                         std::to_string(import.records) + " records.";
    if (import.unplaced > 0) {
        report += "\n" + std::to_string(import.unplaced) +
                  " credits were passed over: their record names no known entity, or no band or "
                  "mode an award has.";
    }
    if (!import.unknown.empty()) {
        // A log can name thousands of made-up credits: the first few stand for them all.
        report += "\nUnknown credits, not counted:";
        size_t listed = 0;
        for (const auto& [name, count] : import.unknown) {
            if (listed++ == kListedEntries) {
                report += " and " + std::to_string(import.unknown.size() - kListedEntries) +
                          " more, all named in the log's CREDIT_GRANTED fields";
                break;
            }
            report += " " + ShownText(name) + " (" + std::to_string(count) + ")";
        }
    }
    return report;
}

}  // namespace quillmark
