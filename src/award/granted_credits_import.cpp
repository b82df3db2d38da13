#include "award/granted_credits_import.h"

#include <optional>
#include <vector>

#include "adif/adif_reader.h"
#include "adif/adif_record.h"
#include "adif/record_fields.h"
#include "core/ascii.h"
#include "core/message_list.h"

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

}  // namespace

RecordCredits GrantRecordCredits(std::string_view recordText, const EntityTable& entities,
                                 GrantedCredits& credits) {
    RecordCredits result;
    const RecordFields fields = ReadRecordFields(recordText);
    if (!fields.creditGranted) {
        return result;
    }
    std::vector<std::string_view> names = DxccCreditNames(*fields.creditGranted);
    if (names.empty()) {
        return result;
    }
    // A code the table lacks places the credits nowhere.
    const EntityRecord* entity = EntityByCodeOrCall(fields, entities).record;
    for (std::string_view written : names) {
        const std::string name = AsciiUpper(written);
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
                // The mode as the import writes it, so that the slot meets the record's QSO.
                if (auto mode = ModeFromRecord(recordText)) {
                    column = ModeColumn(*mode);
                }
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
    while (!reader.AtEnd()) {
        std::optional<AdifRecord> record = reader.NextRecordByTags();
        if (!record) {
            continue;
        }
        ++result.records;
        if (record->overlong) {
            result.overlong.push_back({result.records, reader.RecordFirstLine()});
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
    if (!import.overlong.empty()) {
        report += "\n" + std::to_string(import.overlong.size()) +
                  " records longer than 1 MiB were passed over:";
        constexpr size_t kNamed = 5;
        for (size_t i = 0; i < import.overlong.size() && i < kNamed; ++i) {
            report += (i == 0 ? " record " : ", record ") +
                      std::to_string(import.overlong[i].record) + " (line " +
                      std::to_string(import.overlong[i].line) + ")";
        }
        report += import.overlong.size() > kNamed ? " and more." : ".";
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
