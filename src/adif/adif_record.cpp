#include "adif/adif_record.h"

#include <optional>

#include "adif/one_digit_rule.h"
#include "core/ascii.h"
#include "core/errors.h"
#include "core/vocabulary.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

using enum OneDigitRuleTag;

AdifBand BandFromTags(std::string_view text, const OneDigitRuleTags& tags) {
    AdifBand result;
    std::string_view band;
    std::string_view frequency;
    if (tags.Has(Band)) {
        band = OneDigitRuleValueToNextTag(text, tags[Band], Band);
    }
    if (tags.Has(Freq)) {
        frequency = OneDigitRuleValueToNextTag(text, tags[Freq], Freq);
    }
    if (band.empty() && frequency.empty()) {
        return result;
    }
    result.found = true;
    if (!band.empty()) {
        result.band = AsciiUpper(band);
        return result;
    }
    std::string decimal(frequency);
    for (char& c : decimal) {
        if (c == ',') {
            c = '.';
        }
    }
    result.band = BandOfFrequency(decimal);
    return result;
}

// The band whose range holds a frequency in megahertz written as digits with at most one
// decimal point; empty for any other text.
std::string_view BandOfFrequencyRange(std::string_view megahertz) {
    constexpr size_t kMaxWholeDigits = 9;  // far past any band, far below an overflow
    unsigned long long hertz = 0;
    size_t i = 0;
    for (; i < megahertz.size() && IsAsciiDigit(megahertz[i]); ++i) {
        hertz = hertz * 10 + static_cast<unsigned>(megahertz[i] - '0');
    }
    const size_t wholeDigits = i;
    if (wholeDigits > kMaxWholeDigits) {
        return {};
    }
    size_t fractionDigits = 0;
    bool pastWholeHertz = false;
    if (i < megahertz.size() && megahertz[i] == '.') {
        for (++i; i < megahertz.size() && IsAsciiDigit(megahertz[i]); ++i) {
            if (fractionDigits < 6) {
                hertz = hertz * 10 + static_cast<unsigned>(megahertz[i] - '0');
                ++fractionDigits;
            } else if (megahertz[i] != '0') {
                pastWholeHertz = true;
            }
        }
    }
    if (i != megahertz.size() || wholeDigits + fractionDigits == 0) {
        return {};
    }
    for (; fractionDigits < 6; ++fractionDigits) {
        hertz *= 10;
    }
    return BandOfHertz(hertz, pastWholeHertz);
}

// The entity of a code, or the code itself when the table lacks it.
std::string_view EntityOfCode(std::string_view code, const EntityTable& entities) {
    const EntityRecord* found = entities.FindByAdifCode(code);
    return found != nullptr ? std::string_view(found->name) : code;
}

// The calendar date of a QSO_DATE value (YYYYMMDD), or nothing.
std::optional<CalendarDate> DateOfAdifDate(std::string_view date) {
    if (date.size() != 8) {
        return std::nullopt;
    }
    return DateOfText(std::string(date.substr(0, 4)) + "-" + std::string(date.substr(4, 2)) + "-" +
                      std::string(date.substr(6, 2)));
}

// The entity by the record's code, else by its call; nothing when neither names one.
std::optional<std::string_view> EntityFromCodeOrCall(const RecordFields& fields,
                                                     const EntityTable& entities,
                                                     std::string_view date) {
    RecordEntity entity = EntityByCodeOrCall(fields, entities, DateOfAdifDate(date));
    if (entity.record != nullptr) {
        return entity.record->name;
    }
    if (!entity.unknownCode.empty()) {
        return entity.unknownCode;
    }
    return std::nullopt;
}

// The entity by the DXCC field of the one-digit rule: nothing when the record has no code.
std::optional<std::string_view> EntityFromCode(std::string_view text, const OneDigitRuleTags& tags,
                                               const EntityTable& entities) {
    if (!tags.Has(Dxcc)) {
        return std::nullopt;
    }
    std::string_view dxcc = OneDigitRuleValue(text, tags[Dxcc], Dxcc);
    // An empty code names no entity, just as a missing one does.
    if (dxcc.empty() || dxcc == "0") {
        return std::nullopt;
    }
    return EntityOfCode(dxcc, entities);
}

// The label for a propagation path that DXCC does not count, or nothing.
std::optional<std::string_view> NotValidForDxccLabel(std::string_view propMode) {
    for (const NonRadioPath& path : kNonRadioPaths) {
        if (EqualIgnoringAsciiCase(path.propMode, propMode)) {
            return path.label;
        }
    }
    return std::nullopt;
}

AdifRecordResult Rejected(std::string_view label, std::string_view logged) {
    AdifRecordResult result;
    result.label = label;
    result.loggedText = logged;
    return result;
}

}  // namespace

std::string_view BandOfFrequency(std::string_view frequency) {
    size_t point = frequency.find('.');
    if (point != std::string_view::npos) {
        std::string_view band = BandOfMegahertz(frequency.substr(0, point));
        if (!band.empty()) {
            return band;
        }
    }
    return BandOfFrequencyRange(frequency);
}

AdifBand BandFromRecord(std::string_view recordText) {
    return BandFromTags(recordText, FindOneDigitRuleTags(recordText));
}

std::optional<std::string_view> ModeFromRecord(std::string_view recordText) {
    OneDigitRuleTags tags = FindOneDigitRuleTags(recordText);
    if (!tags.Has(Mode)) {
        return std::nullopt;
    }
    std::string_view mode;
    try {
        mode = TrimBlanks(OneDigitRuleValue(recordText, tags[Mode], Mode));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    if (mode.empty()) {
        return std::nullopt;
    }
    return ModeOfAdifMode(mode);
}

AdifRecordResult ReadAdifRecord(std::string_view recordText, const EntityTable& entities,
                                MissingCode missingCode) {
    return ReadAdifRecord(AdifRecord{recordText, recordText}, entities, missingCode);
}

AdifRecordResult ReadAdifRecord(const AdifRecord& record, const EntityTable& entities,
                                MissingCode missingCode, const RecordFields* fields) {
    std::string_view text = record.text;
    // Most records need none of the fields beyond the one-digit rule's: read them only then.
    std::optional<RecordFields> readHere;
    const auto adifFields = [&]() -> const RecordFields& {
        if (fields == nullptr) {
            readHere = ReadRecordFields(text);
            fields = &*readHere;
        }
        return *fields;
    };
    if (record.overlong) {
        return Rejected(kOverlongLabel, text);
    }
    OneDigitRuleTags tags = FindOneDigitRuleTags(text);

    if (!tags.Has(Date)) {
        return Rejected(kNoDateLabel, text);
    }
    std::string_view date = OneDigitRuleDate(text, tags[Date]);
    long dateNumber = 0;
    // Fewer than 8 characters would shift every later column of the line.
    if (date.size() != 8 || !ReadsAsWholeNumber(date, dateNumber)) {
        return Rejected(kDateErrorLabel, record.joined);
    }

    if (!tags.Has(Call)) {
        return Rejected(kNoCallLabel, text);
    }
    std::string_view call = OneDigitRuleValue(text, tags[Call], Call);

    AdifBand band = BandFromTags(text, tags);
    if (!band.found) {
        return Rejected(kNoBandLabel, text);
    }

    if (!tags.Has(Mode)) {
        return Rejected(kNoModeLabel, text);
    }
    std::string_view mode = ModeOfAdifMode(OneDigitRuleValue(text, tags[Mode], Mode));

    std::optional<std::string_view> entity =
        missingCode == MissingCode::FromCall ? EntityFromCodeOrCall(adifFields(), entities, date)
                                             : EntityFromCode(text, tags, entities);
    // A ship or an aircraft is in no entity, whatever code the log gives it: say so rather
    // than blame a missing field.
    const bool shipOrAircraft = CountsForNoEntity(AsciiUpper(TrimBlanks(call)));
    if (!entity || shipOrAircraft) {
        const bool noEntity = shipOrAircraft && (entity || missingCode == MissingCode::FromCall);
        return Rejected(noEntity ? kNoEntityCallLabel : kNoDxccLabel, text);
    }

    // The rules of the award, after the record's own: a satellite QSO is a SAT line on its band.
    const std::string_view propMode =
        tags.mentionsPropMode ? TrimBlanks(adifFields().propMode.value_or("")) : "";
    if (EqualIgnoringAsciiCase(propMode, "SAT")) {
        mode = "SAT";
    }

    AdifRecordResult result;
    result.line = FormatQsoLine(
        {band.band, mode, date.substr(0, 4), date.substr(4, 2), date.substr(6, 2), call, *entity},
        LineForm::Import);

    // A band the single-QSO order cannot place would stop the whole import at insertion.
    if (!BandKey(result.line)) {
        return Rejected(kUnknownBandLabel, text);
    }
    if (auto label = NotValidForDxccLabel(propMode)) {
        return Rejected(*label, text);
    }
    result.accepted = true;
    return result;
}

}  // namespace quillmark
