/*
 * Reads and writes the user's choices in one INI file that holds the line colours, callsign,
 * import options and fee table. Reading falls back value by value, so one bad entry does not spoil
 * the others, and a file that cannot be read counts as empty. Writing loads the present document,
 * sets its own keys and puts the whole document back, which lets the settings and the import
 * options share the file. Fees are read here but not written.
 */
#include "storage/settings.h"

#include <algorithm>
#include <charconv>

#include "core/ascii.h"
#include "storage/atomic_file.h"
#include "storage/ini_file.h"
#include "storage/text_file.h"

namespace quillmark {
namespace {

// These are the names as they stand in the file, so a change of spelling would lose the values
// users have saved.
constexpr const char* kColours = "Colors";
constexpr const char* kGeneral = "General";
constexpr const char* kColour1Key = "color #1";
constexpr const char* kColour2Key = "color #2";
constexpr const char* kCallKey = "Call";
// A section of our own: the files of older versions never had it, so nothing else reads it.
constexpr const char* kImport = "Import options";

// "65280" and "0xFF00" both give 65280. A minus sign is taken in decimal only, and a bare "0x" is
// too short to count as hexadecimal, so it fails on the "x" and gives the fallback.
ColourRef ColourValue(const IniDocument& ini, const char* key, ColourRef fallback) {
    auto text = ini.Value(kColours, key);
    if (!text || text->empty()) {
        return fallback;
    }
    std::string_view digits = *text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    bool negative = base == 10 && !digits.empty() && digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be used up: "255 red" gives the fallback, not 255, and so does a number
    // too large for 32 bits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return fallback;
    }
    // Windows stores clWindow-style system colours as negative numbers; keep their bits.
    return negative ? static_cast<ColourRef>(0u - value) : value;
}

// Turns a failure to read or parse into an empty document, so readers need just one path for
// missing values.
IniDocument ReadIni(const std::filesystem::path& path) {
    try {
        return IniDocument::Parse(ReadTextLines(path));
    } catch (const std::exception&) {
        return {};
    }
}

// The file a write starts from: what it holds now, so that every other value stays.
IniDocument ReadExistingIni(const std::filesystem::path& path) {
    return PathExists(path) ? ReadIni(path) : IniDocument{};
}

}  // namespace

Settings ReadSettings(const std::filesystem::path& folder) {
    Settings settings;
    // A missing or unreadable file reads as an empty one: every value takes its default.
    IniDocument ini = ReadIni(folder / kSettingsFile);
    settings.colour1 = ColourValue(ini, kColour1Key, kDefaultColour1);
    settings.colour2 = ColourValue(ini, kColour2Key, kDefaultColour2);
    settings.callsign = ini.Value(kGeneral, kCallKey).value_or("");
    return settings;
}

void WriteSettings(const std::filesystem::path& folder, const Settings& settings) {
    const auto path = folder / kSettingsFile;
    IniDocument ini = ReadExistingIni(path);
    // Colours are written as unsigned decimals, so one read as -1 is saved as 4294967295, which
    // reads back as the same bits.
    ini.SetValue(kColours, kColour1Key, std::to_string(settings.colour1));
    ini.SetValue(kColours, kColour2Key, std::to_string(settings.colour2));
    ini.SetValue(kGeneral, kCallKey, settings.callsign);
    WriteLinesAtomically(path, ini.Lines());
}

ImportOptions ReadImportOptions(const std::filesystem::path& folder) {
    IniDocument ini = ReadIni(folder / kSettingsFile);
    ImportOptions options;
    for (const ImportOptionNames& option : kImportOptionNames) {
        // A missing key compares unequal to "1", so it needs no check of its own. The loop follows
        // the option table, so a new entry there is read and written without a change here.
        options.*option.member = ini.Value(kImport, option.iniKey) == "1";
    }
    return options;
}

void WriteImportOptions(const std::filesystem::path& folder, const ImportOptions& options) {
    const auto path = folder / kSettingsFile;
    IniDocument ini = ReadExistingIni(path);
    for (const ImportOptionNames& option : kImportOptionNames) {
        // An option that is off is written as "0" and not left out, so a former "1" is
        // overwritten.
        ini.SetValue(kImport, option.iniKey, options.*option.member ? "1" : "0");
    }
    WriteLinesAtomically(path, ini.Lines());
}

std::optional<std::int64_t> ParseAmount(std::string_view text) {
    // The first point or comma splits the text, so "1,23" is 123 hundredths. A thousands separator
    // is not understood: "1,234" has three decimals and "1,234.50" has a second separator among
    // them, so both are refused.
    const size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    constexpr size_t kMostWholeDigits = 9;  // keeps any fee times any QSO count in range
    auto digitsOnly = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
    };
    // The digit test accepts empty text, which lets "12" through with no decimals; ".5" and "12."
    // therefore need the separate checks for emptiness.
    if (whole.empty() || whole.size() > kMostWholeDigits || !digitsOnly(whole) ||
        (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2)) ||
        !digitsOnly(decimals)) {
        return std::nullopt;
    }
    // The largest amount, 999999999.99, is 99999999999 hundredths, which needs more than 32 bits.
    std::int64_t hundredths = 0;
    for (char c : whole) {
        hundredths = hundredths * 10 + (c - '0');
    }
    hundredths *= 100;
    if (!decimals.empty()) {
        // A single decimal stands for tenths: "12.5" gives 1200 + 50 = 1250, while "12.05" gives
        // 1200 + 0 + 5 = 1205.
        hundredths += (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
    }
    return hundredths;
}

// The three keys are read independently, so a bad fee leaves only its own field empty.
FeeTable ReadFeeTable(const std::filesystem::path& folder) {
    IniDocument ini = ReadIni(folder / kSettingsFile);
    FeeTable table;
    if (auto text = ini.Value(kFeeSection, kFeeKey)) {
        table.fee = ParseAmount(*text);
    }
    if (auto text = ini.Value(kFeeSection, kFurtherQsoFeeKey)) {
        table.furtherQsoFee = ParseAmount(*text);
    }
    if (auto text = ini.Value(kFeeSection, kQsosIncludedKey)) {
        std::size_t count = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
        // Text after the number, a sign or an overflow leaves the count empty; "0" is a valid
        // count and differs from an empty one.
        if (!text->empty() && error == std::errc() && end == text->data() + text->size()) {
            table.qsosIncluded = count;
        }
    }
    return table;
}

}  // namespace quillmark
