#include "core/settings.h"

#include <charconv>

#include "core/atomic_file.h"
#include "core/ini_file.h"
#include "core/text_file.h"

namespace quillmark {
namespace {

constexpr const char* kColours = "Colors";
constexpr const char* kGeneral = "General";
constexpr const char* kColour1Key = "color #1";
constexpr const char* kColour2Key = "color #2";
constexpr const char* kCallKey = "Call";
// A section of our own: the files of older versions never had it, so nothing else reads it.
constexpr const char* kImport = "Import options";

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
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return fallback;
    }
    // Windows stores clWindow-style system colours as negative numbers; keep their bits.
    return negative ? static_cast<ColourRef>(0u - value) : value;
}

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
    ini.SetValue(kColours, kColour1Key, std::to_string(settings.colour1));
    ini.SetValue(kColours, kColour2Key, std::to_string(settings.colour2));
    ini.SetValue(kGeneral, kCallKey, settings.callsign);
    WriteLinesAtomically(path, ini.Lines());
}

ImportOptions ReadImportOptions(const std::filesystem::path& folder) {
    IniDocument ini = ReadIni(folder / kSettingsFile);
    ImportOptions options;
    for (const ImportOptionNames& option : kImportOptionNames) {
        options.*option.member = ini.Value(kImport, option.iniKey) == "1";
    }
    return options;
}

void WriteImportOptions(const std::filesystem::path& folder, const ImportOptions& options) {
    const auto path = folder / kSettingsFile;
    IniDocument ini = ReadExistingIni(path);
    for (const ImportOptionNames& option : kImportOptionNames) {
        ini.SetValue(kImport, option.iniKey, options.*option.member ? "1" : "0");
    }
    WriteLinesAtomically(path, ini.Lines());
}

}  // namespace quillmark
