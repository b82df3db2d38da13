#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_names.h"

namespace quillmark {

/// A Windows colour reference: blue in bits 16-23, green in 8-15, red in 0-7.
using ColourRef = std::uint32_t;

inline constexpr ColourRef kDefaultColour1 = 65280;     // lime green
inline constexpr ColourRef kDefaultColour2 = 12632256;  // silver

/// The running settings: the two line colours of the lists and the applicant's callsign.
struct Settings {
    ColourRef colour1 = kDefaultColour1;
    ColourRef colour2 = kDefaultColour2;
    std::string callsign;
};

/// The choices of the import dialog, each off until the user turns it on.
struct ImportOptions {
    bool entityFromCall = false;    // a record without a DXCC code takes the entity of its call
    bool skipDuplicates = false;    // a QSO already in either list is not added again
    bool qslReceived = false;       // only records whose card was received are taken
    bool notGranted = false;        // records with a granted DXCC credit are left out
    bool notLotwConfirmed = false;  // records confirmed through LoTW are left out

    bool operator==(const ImportOptions&) const = default;
};

/// Each import option with the names it goes by, in one place: its key in the program's own
/// section of quillmark.ini, its command-line flag and the caption of its check box.
struct ImportOptionNames {
    bool ImportOptions::*member;
    std::string_view iniKey;
    std::string_view flag;
    std::string_view caption;
};
inline constexpr std::array<ImportOptionNames, 5> kImportOptionNames = {{
    {&ImportOptions::entityFromCall, "Entity from call", "--entity-from-call",
     "Entity from the call when a record has no DXCC code"},
    {&ImportOptions::skipDuplicates, "Skip duplicates", "--skip-duplicates",
     "Skip QSOs already in the lists"},
    {&ImportOptions::qslReceived, "Cards received only", "--qsl-received",
     "Only QSOs whose card was received"},
    {&ImportOptions::notGranted, "Leave out granted", "--not-granted",
     "Leave out QSOs with a DXCC credit granted"},
    {&ImportOptions::notLotwConfirmed, "Leave out LoTW confirmed", "--not-lotw-confirmed",
     "Leave out QSOs confirmed through LoTW"},
}};

/// Reads "quillmark.ini" from the folder. A missing or unreadable file, a missing key, or a
/// colour that is not a whole number (decimal, or hexadecimal with 0x) gives the default.
/// Section and key names are matched without regard to letter case; values are trimmed.
Settings ReadSettings(const std::filesystem::path& folder);

/// Writes the three values into "quillmark.ini", keeping every other section, key and
/// comment of an existing file. The file is replaced atomically. Throws FileError.
void WriteSettings(const std::filesystem::path& folder, const Settings& settings);

/// Reads the import options from their own section of "quillmark.ini"; "1" turns an option on,
/// anything else (or nothing) leaves it off.
ImportOptions ReadImportOptions(const std::filesystem::path& folder);

/// Writes the import options into "quillmark.ini", keeping everything else of the file.
/// The file is replaced atomically. Throws FileError.
void WriteImportOptions(const std::filesystem::path& folder, const ImportOptions& options);

/// The section of "quillmark.ini" that holds the user's fee table, and its keys.
inline constexpr std::string_view kFeeSection = "Application fees";
inline constexpr std::string_view kFeeKey = "Fee";
inline constexpr std::string_view kQsosIncludedKey = "QSOs included";
inline constexpr std::string_view kFurtherQsoFeeKey = "Fee per further QSO";

/// The fee table as the user filled it in; amounts are in hundredths of whatever currency the
/// user thinks in. A missing or unreadable value stays empty: fees change, so none is assumed.
struct FeeTable {
    std::optional<std::int64_t> fee;            // the fee of an application
    std::optional<std::size_t> qsosIncluded;    // the QSOs that fee covers
    std::optional<std::int64_t> furtherQsoFee;  // the fee of each QSO beyond them

    bool operator==(const FeeTable&) const = default;
};

/// An amount as the user writes it, "12", "12.5" or "12,50", in hundredths; nothing for
/// anything else (a sign, a currency, more than two decimals, more than nine whole digits).
std::optional<std::int64_t> ParseAmount(std::string_view text);

/// Reads the fee table from its own section of "quillmark.ini"; a missing file reads as an
/// empty table.
FeeTable ReadFeeTable(const std::filesystem::path& folder);

}  // namespace quillmark
