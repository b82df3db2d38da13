#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quillmark {

// The import's one-digit rule: the way Quillmark has always read the six fields of a QSO
// record, kept so that every log imports as it always did. Each field is found at the first
// occurrence of its opening text ("<CALL:" and so on, any letter case) anywhere in the record;
// the CALL, MODE and DXCC tags hold a length of one digit (CALL: two when the first is "1");
// QSO_DATE takes the 8 characters after its ">", BAND and FREQ the text up to the next "<".
// A CALL, MODE or DXCC tag with ADIF's data-type indicator ("<MODE:2:S>CW") is read by ADIF's
// own rule instead, and so is a MODE tag whose ADIF reading names an ADIF mode the one-digit
// reading misses (<MODE:12>DIGITALVOICE, <MODE:03>SSB). Every other field is read by ADIF's
// rule (record_fields.h).

/// The six fields the one-digit rule finds.
enum class OneDigitRuleTag { Date, Call, Band, Freq, Mode, Dxcc };
inline constexpr size_t kOneDigitRuleTagCount = 6;

/// Where the opening text of each field first occurs, or std::string_view::npos.
struct OneDigitRuleTags {
    std::array<size_t, kOneDigitRuleTagCount> at;
    /// Whether "<PROP_MODE:" occurs anywhere: a record without it has no PROP_MODE field, so
    /// the walk of its ADIF fields can be spared.
    bool mentionsPropMode = false;

    size_t operator[](OneDigitRuleTag tag) const { return at[static_cast<size_t>(tag)]; }
    bool Has(OneDigitRuleTag tag) const { return (*this)[tag] != std::string_view::npos; }
};

/// Finds the six opening texts, and whether "<PROP_MODE:" occurs, in one walk over the
/// record's "<".
OneDigitRuleTags FindOneDigitRuleTags(std::string_view text);

/// The CALL, MODE or DXCC value of the tag at `at` (found by FindOneDigitRuleTags); a MODE
/// value is ADIF's reading of the tag where that names an ADIF mode (IsAdifModeName) and the
/// one-digit reading differs. Throws ConversionError when the length the rule reads is not a
/// whole number.
std::string_view OneDigitRuleValue(std::string_view text, size_t at, OneDigitRuleTag tag);

/// The 8 characters after the first ">" that follows the QSO_DATE opening text at `at`, or as
/// many as there are.
std::string_view OneDigitRuleDate(std::string_view text, size_t at);

/// The BAND or FREQ value: the text after the first ">" that follows the opening text at `at`,
/// up to the next "<" or the end, trimmed.
std::string_view OneDigitRuleValueToNextTag(std::string_view text, size_t at, OneDigitRuleTag tag);

/// Whether a text reads as a decimal whole number as the rule reads lengths and dates: leading
/// blanks and a sign are allowed, then nothing but digits.
bool ReadsAsWholeNumber(std::string_view text, long& value);

}  // namespace quillmark
