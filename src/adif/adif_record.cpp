#include "adif/adif_record.h"

#include <array>
#include <cstring>
#include <optional>

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/errors.h"
#include "core/vocabulary.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

constexpr size_t kNotFound = std::string_view::npos;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Whether text at `at` starts with the upper-case pattern, letters compared in any case.
bool MatchesUpper(std::string_view text, size_t at, std::string_view pattern) {
    if (text.size() - at < pattern.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (UpperAscii(text[at + i]) != pattern[i]) {
            return false;
        }
    }
    return true;
}

// The six opening texts, each found at its first occurrence. Every opening text begins
// with "<", so one walk over the "<" of the record finds them all.
enum Tag { kDate, kCall, kBand, kFreq, kMode, kDxcc, kTagCount };

struct TagPositions {
    std::array<size_t, kTagCount> at;
};

constexpr std::array<std::string_view, kTagCount> kOpenings = {
    "<QSO_DATE:", "<CALL:", "<BAND:", "<FREQ:", "<MODE:", "<DXCC:"};

TagPositions FindTags(std::string_view text) {
    TagPositions tags;
    tags.at.fill(kNotFound);
    size_t missing = kTagCount;
    const char* data = text.data();
    size_t from = 0;
    while (missing > 0 && from < text.size()) {
        const void* hit = std::memchr(data + from, '<', text.size() - from);
        if (hit == nullptr) {
            break;
        }
        size_t p = static_cast<size_t>(static_cast<const char*>(hit) - data);
        from = p + 1;
        if (p + 1 >= text.size()) {
            break;
        }
        int tag = -1;
        switch (UpperAscii(text[p + 1])) {
            case 'Q':
                tag = kDate;
                break;
            case 'C':
                tag = kCall;
                break;
            case 'B':
                tag = kBand;
                break;
            case 'F':
                tag = kFreq;
                break;
            case 'M':
                tag = kMode;
                break;
            case 'D':
                tag = kDxcc;
                break;
            default:
                continue;
        }
        if (tags.at[tag] == kNotFound && MatchesUpper(text, p, kOpenings[tag])) {
            tags.at[tag] = p;
            --missing;
        }
    }
    return tags;
}

// Up to count characters from position at, as far as the text reaches.
std::string_view Take(std::string_view text, size_t at, size_t count) {
    if (at >= text.size()) {
        return {};
    }
    return text.substr(at, count);
}

// A decimal whole number: leading blanks and a sign are allowed, nothing else but digits.
bool ParseWholeNumber(std::string_view text, long& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || text.size() - i > 18) {
        return false;
    }
    long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        result = result * 10 + (text[i] - '0');
    }
    value = negative ? -result : result;
    return true;
}

[[noreturn]] void ThrowNotANumber(std::string_view text, std::string_view tag) {
    throw ConversionError("'" + std::string(text) +
                          "' is not a valid integer value (the length in the " + std::string(tag) +
                          " tag)");
}

// The length in a tag at p, one digit read at p+6 with the value from p+8.
std::string_view OneDigitLengthValue(std::string_view text, size_t p, std::string_view tag) {
    std::string_view lengthText = Take(text, p + 6, 1);
    long length = 0;
    if (!ParseWholeNumber(lengthText, length)) {
        ThrowNotANumber(lengthText, tag);
    }
    return length <= 0 ? std::string_view{} : Take(text, p + 8, static_cast<size_t>(length));
}

// The text after the first ">" that follows the opening text, up to the next "<", trimmed.
std::string_view ValueToNextTag(std::string_view text, size_t p, size_t openingLength) {
    size_t close = text.find('>', p + openingLength);
    if (close == kNotFound) {
        return {};
    }
    size_t end = text.find('<', close + 1);
    return TrimBlanks(text.substr(close + 1, end == kNotFound ? kNotFound : end - close - 1));
}

std::string UpperCopy(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = UpperAscii(c);
    }
    return upper;
}

AdifBand BandFromTags(std::string_view text, const TagPositions& tags) {
    AdifBand result;
    std::string_view band;
    std::string_view frequency;
    if (tags.at[kBand] != kNotFound) {
        band = ValueToNextTag(text, tags.at[kBand], kOpenings[kBand].size());
    }
    if (tags.at[kFreq] != kNotFound) {
        frequency = ValueToNextTag(text, tags.at[kFreq], kOpenings[kFreq].size());
    }
    if (band.empty() && frequency.empty()) {
        return result;
    }
    result.found = true;
    if (!band.empty()) {
        result.band = UpperCopy(band);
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

// The entity of a code, or the code itself when the table lacks it.
std::string_view EntityOfCode(std::string_view code, const EntityTable& entities) {
    const EntityRecord* found = entities.FindByAdifCode(code);
    return found != nullptr ? std::string_view(found->name) : code;
}

// The entity by the DXCC field read as ADIF has it, or else by the call as the Call field
// places it; nothing when neither names one. An entity without a code is not in the Country
// list, so the Call field would show it as unknown too.
std::optional<std::string_view> EntityByCodeOrCall(std::string_view text,
                                                   const EntityTable& entities) {
    std::string_view code = TrimBlanks(FindAdifField(text, "DXCC").value_or(""));
    if (!code.empty() && code != "0") {
        return EntityOfCode(code, entities);
    }
    std::string call = AsciiUpper(TrimBlanks(FindAdifField(text, "CALL").value_or("")));
    const EntityRecord* found = call.empty() ? nullptr : FindEntityRecordByCall(entities, call);
    if (found == nullptr || found->adifCode.empty()) {
        return std::nullopt;
    }
    return found->name;
}

// The entity by the described DXCC field: nothing when the record has no code.
std::optional<std::string_view> EntityByCode(std::string_view text, size_t dxccAt,
                                             const EntityTable& entities) {
    if (dxccAt == kNotFound) {
        return std::nullopt;
    }
    std::string_view dxcc = OneDigitLengthValue(text, dxccAt, "DXCC");
    // An empty code names no entity, just as a missing one does.
    if (dxcc.empty() || dxcc == "0") {
        return std::nullopt;
    }
    return EntityOfCode(dxcc, entities);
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
    return point == kNotFound ? std::string_view{} : BandOfMegahertz(frequency.substr(0, point));
}

AdifBand BandFromRecord(std::string_view recordText) {
    return BandFromTags(recordText, FindTags(recordText));
}

AdifRecordResult ReadAdifRecord(std::string_view recordText, const EntityTable& entities,
                                MissingCode missingCode) {
    return ReadAdifRecord(AdifRecord{recordText, recordText}, entities, missingCode);
}

AdifRecordResult ReadAdifRecord(const AdifRecord& record, const EntityTable& entities,
                                MissingCode missingCode) {
    std::string_view text = record.text;
    if (record.overlong) {
        return Rejected(kOverlongLabel, text);
    }
    TagPositions tags = FindTags(text);

    if (tags.at[kDate] == kNotFound) {
        return Rejected(kNoDateLabel, text);
    }
    std::string_view date;
    size_t dateClose = text.find('>', tags.at[kDate] + kOpenings[kDate].size());
    if (dateClose != kNotFound) {
        date = Take(text, dateClose + 1, 8);
    }
    long dateNumber = 0;
    // Fewer than 8 characters would shift every later column of the line.
    if (date.size() != 8 || !ParseWholeNumber(date, dateNumber)) {
        return Rejected(kDateErrorLabel, record.joined);
    }

    if (tags.at[kCall] == kNotFound) {
        return Rejected(kNoCallLabel, text);
    }
    size_t p = tags.at[kCall];
    bool twoDigits = Take(text, p + 6, 1) == "1";
    std::string_view callLengthText = Take(text, p + 6, twoDigits ? 2 : 1);
    long callLength = 0;
    if (!ParseWholeNumber(callLengthText, callLength)) {
        ThrowNotANumber(callLengthText, "CALL");
    }
    std::string_view call =
        callLength <= 0 ? std::string_view{}
                        : Take(text, p + (twoDigits ? 9 : 8), static_cast<size_t>(callLength));

    AdifBand band = BandFromTags(text, tags);
    if (!band.found) {
        return Rejected(kNoBandLabel, text);
    }

    if (tags.at[kMode] == kNotFound) {
        return Rejected(kNoModeLabel, text);
    }
    std::string_view mode = ModeOfAdifMode(OneDigitLengthValue(text, tags.at[kMode], "MODE"));

    std::optional<std::string_view> entity = missingCode == MissingCode::FromCall
                                                 ? EntityByCodeOrCall(text, entities)
                                                 : EntityByCode(text, tags.at[kDxcc], entities);
    if (!entity) {
        // A ship or an aircraft is in no entity: say so rather than blame a missing field.
        const bool noEntity =
            missingCode == MissingCode::FromCall && CountsForNoEntity(AsciiUpper(call));
        return Rejected(noEntity ? kNoEntityCallLabel : kNoDxccLabel, text);
    }

    AdifRecordResult result;
    result.line = FormatQsoLine(
        {band.band, mode, date.substr(0, 4), date.substr(4, 2), date.substr(6, 2), call, *entity},
        LineForm::Import);

    // A band the single-QSO order cannot place would stop the whole import at insertion.
    if (!BandKey(result.line)) {
        return Rejected(kUnknownBandLabel, text);
    }
    result.accepted = true;
    return result;
}

}  // namespace quillmark
