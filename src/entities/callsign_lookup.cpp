#include "entities/callsign_lookup.h"
#include "core/ascii.h"

#include <algorithm>
#include <array>
#include <string>

namespace quillmark {

namespace {

struct SpecialPrefix {
    std::string_view mark;       // the portable suffix, or the letter after the "/"
    std::string_view beginning;  // what the call must begin with; empty for any call
    std::string_view prefix;     // the primary prefix searched
};

// Suffixes that say how or from where the station works, not where: they are dropped.
constexpr std::array<std::string_view, 11> kPortableSuffixes = {
    "/M", "/P", "/A", "/AG", "/AA", "/AE", "/QRP", "/QRPP", "/LH", "/BCN", "/B"};

// A ship or an aircraft at sea or in the air counts for no entity.
constexpr std::array<std::string_view, 2> kNoEntitySuffixes = {"/MM", "/AM"};

// Portable operation in these places counts for a separate entity.
constexpr std::array<SpecialPrefix, 7> kPortableRows = {{
    {"/A", "FO", "FO/a"},
    {"/A", "HK0", "HK0/a"},
    {"/A", "SV", "SV/a"},
    {"/M", "FO", "FO/m"},
    {"/M", "HK0", "HK0/m"},
    {"/M", "JD", "JD/m"},
    {"/P", "3Y", "3Y/p"},
}};

// Entities that share their prefix with another one and are told apart by a letter.
constexpr std::array<SpecialPrefix, 17> kLetterRows = {{
    {"B", "3Y", "3Y/b"},
    {"B", "JW", "JW/b"},
    {"C", "3D2", "3D2/c"},
    {"C", "FO", "FO/C"},
    {"D", "VP6", "VP6/D"},
    {"G", "VP8", "VP8/G"},
    {"G", "FR", "FR/G"},
    {"H", "VP8", "VP8/H"},
    {"J", "FR", "FR/J"},
    {"N", "ZK1", "ZK1/N"},
    {"O", "VP8", "VP8/O"},
    {"O", "JD", "JD/O"},
    {"R", "3D2", "3D2/R"},
    {"S", "VP8", "VP8/S"},
    {"S", "GM", "GM/S"},
    {"S", "ZK1", "ZK1/S"},
    {"T", "FR", "FR/T"},
}};

const EntityRecord* RecordOf(const EntityTable& table, std::size_t number) {
    return number == 0 ? nullptr : &table.Record(number);
}

const EntityRecord* ByEntry(const EntityTable& table, std::string_view entry) {
    return RecordOf(table, table.FindNumberByEntry(entry));
}

// Text after a "/" that stands for a call area: compared as text it lies between "0" and "9",
// so it begins with a digit 0 to 8 or is exactly "9".
bool IsDigitSuffix(std::string_view after) {
    return after >= std::string_view("0") && after <= std::string_view("9");
}

// Moves the call into the call area written after the "/": the after-text takes the place of
// the call's first digit, and the "/" part goes.
std::string ApplyDigitSuffix(std::string call, std::string_view after) {
    std::size_t digit = 1;
    while (digit < call.size() && !IsAsciiDigit(call[digit])) {
        ++digit;
    }
    if (digit < call.size()) {
        call.insert(digit, after);
        call.erase(digit + 1, 1);
    }
    return call.substr(0, call.find('/'));
}

// The entity of table B's row for a letter after the "/", or nullptr.
const EntityRecord* LetterRow(const EntityTable& table, std::string_view call,
                              std::string_view after) {
    for (const SpecialPrefix& row : kLetterRows) {
        if (row.mark == after && call.starts_with(row.beginning)) {
            if (const EntityRecord* found = FindByPrimaryPrefix(table, row.prefix)) {
                return found;
            }
        }
    }
    return nullptr;
}

// "/B" marks a beacon unless table B makes it a letter of an entity for this call.
bool IsPortableSuffix(std::string_view call, std::string_view suffix) {
    if (std::find(kPortableSuffixes.begin(), kPortableSuffixes.end(), suffix) ==
        kPortableSuffixes.end()) {
        return false;
    }
    return suffix != "/B" ||
           std::none_of(kLetterRows.begin(), kLetterRows.end(), [call](const SpecialPrefix& row) {
               return row.mark == "B" && call.starts_with(row.beginning);
           });
}

// Whether a text has the shape of a callsign: a digit after its first character, and a letter
// at its end ("4X1AB"; not "3DA0", "6Y" or "5B4").
bool LooksLikeCall(std::string_view text) {
    return text.size() >= 3 && !IsAsciiDigit(text.back()) &&
           std::any_of(text.begin() + 1, text.end(), IsAsciiDigit);
}

// A digit-led text after the "/" that is a call and not the shorter part ("5B/4X1AB") is the
// station's own call, neither a prefix nor a call area: the shorter part decides.
bool IsOwnCallAfterPrefix(std::string_view front, std::string_view after) {
    return !after.empty() && IsAsciiDigit(after.front()) && after.size() >= front.size() &&
           LooksLikeCall(after);
}

// An entity's prefix written after the "/" that begins with a digit ("6Y", "3DA0"): the longest
// beginning of two or more characters that is a prefix entry. A lone digit is a call area.
const EntityRecord* DigitLedPrefix(const EntityTable& table, std::string_view after) {
    if (after.size() < 2 || !IsAsciiDigit(after.front())) {
        return nullptr;
    }
    for (std::size_t length = after.size(); length >= 2; --length) {
        if (const EntityRecord* found = ByEntry(table, after.substr(0, length))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool CountsForNoEntity(std::string_view call) {
    // The mark may stand before further suffixes ("/MM/QRP").
    for (std::string_view rest = call; !rest.empty();) {
        const auto slash = rest.rfind('/');
        if (slash == std::string_view::npos) {
            return false;
        }
        const std::string_view suffix = rest.substr(slash);
        if (std::find(kNoEntitySuffixes.begin(), kNoEntitySuffixes.end(), suffix) !=
            kNoEntitySuffixes.end()) {
            return true;
        }
        if (!IsPortableSuffix(rest.substr(0, slash), suffix)) {
            return false;
        }
        rest = rest.substr(0, slash);
    }
    return false;
}

CountrySelection SelectCountry(const CountryList& countryList, std::string_view name) {
    for (std::size_t index = 0; index < countryList.size(); ++index) {
        if (EqualIgnoringAsciiCase(countryList[index], name)) {
            return {index, countryList[index]};
        }
    }
    return {0, kUnknownEntity};
}

const EntityRecord* FindByPrefixList(const EntityTable& table, std::string_view key) {
    return RecordOf(table, table.FindNumberByPrefixKey(key));
}

const EntityRecord* FindByPrimaryPrefix(const EntityTable& table, std::string_view prefix) {
    return RecordOf(table, table.FindNumberByPrimaryPrefix(prefix));
}

const EntityRecord* FindEntityRecordByCall(const EntityTable& table, std::string_view whole) {
    std::string call(whole);
    if (const EntityRecord* found = ByEntry(table, call)) {
        return found;
    }
    if (const EntityRecord* found = ByEntry(table, "=" + call)) {
        return found;
    }
    if (CountsForNoEntity(call)) {
        return nullptr;
    }
    // Several suffixes may follow one another ("/P/QRP"): each goes in turn.
    for (auto slash = call.rfind('/'); slash != std::string::npos; slash = call.rfind('/')) {
        const std::string_view suffix = std::string_view(call).substr(slash);
        if (!IsPortableSuffix(call, suffix)) {
            break;
        }
        for (const SpecialPrefix& row : kPortableRows) {
            if (row.mark == suffix && call.starts_with(row.beginning)) {
                if (const EntityRecord* found = FindByPrimaryPrefix(table, row.prefix)) {
                    return found;
                }
            }
        }
        call.erase(slash);
        if (const EntityRecord* found = ByEntry(table, call)) {
            return found;
        }
    }
    if (const auto slash = call.find('/'); slash != std::string::npos) {
        const std::string after = call.substr(slash + 1);
        const bool ownCall = IsOwnCallAfterPrefix(std::string_view(call).substr(0, slash), after);
        if (const EntityRecord* found = ownCall ? nullptr : DigitLedPrefix(table, after)) {
            return found;
        }
        if (IsDigitSuffix(after) && !ownCall) {
            call = ApplyDigitSuffix(std::move(call), after);
        } else {
            if (const EntityRecord* found = LetterRow(table, call, after)) {
                return found;
            }
            // A prefix written with the call is the shorter part; on a tie, the front.
            std::string front = call.substr(0, slash);
            call = after.size() < front.size() ? after : std::move(front);
            if (const EntityRecord* found = ByEntry(table, call)) {
                return found;
            }
        }
    }
    // Guantanamo Bay calls are KG4 and two letters; longer KG4 calls are plain US calls.
    if (call.starts_with("KG4")) {
        return FindByPrimaryPrefix(table, call.size() == 5 ? "KG4" : "K");
    }
    // The longest beginning of the call that is an entry decides.
    while (!call.empty()) {
        call.pop_back();
        if (call.empty()) {
            break;
        }
        if (const EntityRecord* found = ByEntry(table, call)) {
            return found;
        }
    }
    return nullptr;
}

DatedAnswer DatedLookupOfCall(const EntityTable& table, std::string_view call,
                              const CalendarDate& date) {
    if (CountsForNoEntity(call)) {
        return {};
    }
    std::string_view base = call;
    for (auto slash = base.rfind('/');
         slash != std::string_view::npos && IsPortableSuffix(base, base.substr(slash));
         slash = base.rfind('/')) {
        base = base.substr(0, slash);
    }
    if (base.empty() || base.find('/') != std::string_view::npos) {
        return {};
    }
    return table.DatedLookup(base, date);
}

const EntityRecord* FindEntityRecordByCallOn(const EntityTable& table, std::string_view call,
                                             const CalendarDate& date) {
    return FindEntityRecordByCallOn(table, call, DatedLookupOfCall(table, call, date));
}

const EntityRecord* FindEntityRecordByCallOn(const EntityTable& table, std::string_view call,
                                             const DatedAnswer& dated) {
    if (dated.settled != nullptr) {
        if (const EntityRecord* found = table.FindByAdifCode(dated.settled->adifCode)) {
            return found;
        }
    }
    return FindEntityRecordByCall(table, call);
}

CountrySelection FindEntityByCall(const EntityTable& table, const CountryList& countryList,
                                  std::string_view call) {
    if (call.empty()) {
        return {0, kUnknownEntity};
    }
    const EntityRecord* found = FindEntityRecordByCall(table, call);
    return found == nullptr ? CountrySelection{0, kUnknownEntity}
                            : SelectCountry(countryList, found->name);
}

}  // namespace quillmark
