#include "adif/one_digit_rule.h"

#include <cstring>
#include <string>

#include "adif/adif_fields.h"
#include "adif/adif_modes.h"
#include "core/ascii.h"
#include "core/errors.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

constexpr size_t kNotFound = std::string_view::npos;

constexpr std::array<std::string_view, kOneDigitRuleTagCount> kOpenings = {
    "<QSO_DATE:", "<CALL:", "<BAND:", "<FREQ:", "<MODE:", "<DXCC:"};

std::string_view OpeningOf(OneDigitRuleTag tag) {
    return kOpenings[static_cast<size_t>(tag)];
}

// The tag whose opening text may start with this letter after the "<".
int TagOfFirstLetter(char letter) {
    switch (AsciiUpper(letter)) {
        case 'Q':
            return static_cast<int>(OneDigitRuleTag::Date);
        case 'C':
            return static_cast<int>(OneDigitRuleTag::Call);
        case 'B':
            return static_cast<int>(OneDigitRuleTag::Band);
        case 'F':
            return static_cast<int>(OneDigitRuleTag::Freq);
        case 'M':
            return static_cast<int>(OneDigitRuleTag::Mode);
        case 'D':
            return static_cast<int>(OneDigitRuleTag::Dxcc);
        default:
            return -1;
    }
}

// Up to count characters from position at, as far as the text reaches.
std::string_view Take(std::string_view text, size_t at, size_t count) {
    if (at >= text.size()) {
        return {};
    }
    return text.substr(at, count);
}

// Whether the length digits from `at` are followed by ":", the start of a type indicator.
bool HasTypeIndicator(std::string_view text, size_t at) {
    size_t p = at;
    while (p < text.size() && IsAsciiDigit(text[p])) {
        ++p;
    }
    return p > at && p < text.size() && text[p] == ':';
}

// A mode tag whose length has two digits or a leading zero (<MODE:12>DIGITALVOICE,
// <MODE:03>SSB) reads as ">" or nothing by one digit: where ADIF's own reading of the same tag
// names an ADIF mode, that mode is the record's.
std::string_view AdifModeWhereItDiffers(std::string_view text, size_t at,
                                        std::string_view oneDigit) {
    const auto field = AdifFieldAt(text, at);
    if (field && field->value != oneDigit && IsAdifModeName(field->value)) {
        return field->value;
    }
    return oneDigit;
}

[[noreturn]] void ThrowNotANumber(std::string_view text, std::string_view tag) {
    throw ConversionError("'" + std::string(text) +
                          "' is not a valid integer value (the length in the " + std::string(tag) +
                          " tag)");
}

}  // namespace

OneDigitRuleTags FindOneDigitRuleTags(std::string_view text) {
    OneDigitRuleTags tags;
    tags.at.fill(kNotFound);
    size_t missing = kOneDigitRuleTagCount;
    const char* data = text.data();
    size_t from = 0;
    while ((missing > 0 || !tags.mentionsPropMode) && from < text.size()) {
        const void* hit = std::memchr(data + from, '<', text.size() - from);
        if (hit == nullptr) {
            break;
        }
        size_t p = static_cast<size_t>(static_cast<const char*>(hit) - data);
        from = p + 1;
        if (p + 1 >= text.size()) {
            break;
        }
        if (AsciiUpper(text[p + 1]) == 'P') {
            tags.mentionsPropMode =
                tags.mentionsPropMode || StartsWithUpper(text.substr(p), "<PROP_MODE:");
            continue;
        }
        const int tag = TagOfFirstLetter(text[p + 1]);
        if (tag >= 0 && tags.at[tag] == kNotFound &&
            StartsWithUpper(text.substr(p), kOpenings[tag])) {
            tags.at[tag] = p;
            --missing;
        }
    }
    return tags;
}

std::string_view OneDigitRuleValue(std::string_view text, size_t at, OneDigitRuleTag tag) {
    if (HasTypeIndicator(text, at + OpeningOf(tag).size())) {
        if (auto field = AdifFieldAt(text, at); field && field->typed) {
            return field->value;
        }
    }
    const std::string_view name = OpeningOf(tag).substr(1, OpeningOf(tag).size() - 2);
    // A CALL length starting with "1" has two digits (10 to 19), and its value starts one later.
    const bool twoDigits = tag == OneDigitRuleTag::Call && Take(text, at + 6, 1) == "1";
    std::string_view lengthText = Take(text, at + 6, twoDigits ? 2 : 1);
    long length = 0;
    if (!ReadsAsWholeNumber(lengthText, length)) {
        ThrowNotANumber(lengthText, name);
    }
    const std::string_view value =
        length <= 0 ? std::string_view{}
                    : Take(text, at + (twoDigits ? 9 : 8), static_cast<size_t>(length));
    return tag == OneDigitRuleTag::Mode ? AdifModeWhereItDiffers(text, at, value) : value;
}

std::string_view OneDigitRuleDate(std::string_view text, size_t at) {
    size_t close = text.find('>', at + OpeningOf(OneDigitRuleTag::Date).size());
    return close == kNotFound ? std::string_view{} : Take(text, close + 1, 8);
}

std::string_view OneDigitRuleValueToNextTag(std::string_view text, size_t at, OneDigitRuleTag tag) {
    size_t close = text.find('>', at + OpeningOf(tag).size());
    if (close == kNotFound) {
        return {};
    }
    size_t end = text.find('<', close + 1);
    return TrimBlanks(text.substr(close + 1, end == kNotFound ? kNotFound : end - close - 1));
}

bool ReadsAsWholeNumber(std::string_view text, long& value) {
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

}  // namespace quillmark
