#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "entities/callsign_lookup.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Columns(std::string_view row, std::size_t first, std::size_t last) {
    return first > row.size() ? std::string_view{}
                              : Trimmed(row.substr(first - 1, last - first + 1));
}

class ShippedDataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        loaded = new EntityLoadResult(LoadEntityTable(test::SourceDataFolder()));
    }
    static void TearDownTestSuite() {
        delete loaded;
        loaded = nullptr;
    }
    static EntityLoadResult* loaded;
};

EntityLoadResult* ShippedDataTest::loaded = nullptr;

TEST_F(ShippedDataTest, EveryRowNamesItsEntity) {
    ASSERT_TRUE(loaded->Succeeded()) << loaded->errorMessage;
    EXPECT_TRUE(loaded->warnings.empty());
    const auto rows = ReadTextLines(test::SourceDataFolder() / "dxcc_adif.tnv");
    ASSERT_GT(rows.size(), 300u);
    std::size_t entityRows = 0;
    for (const std::string& row : rows) {
        const std::string code(Columns(row, 1, 3));
        if (Columns(row, 7, 11).starts_with('*')) {
            continue;  // a contest-only entity: it takes the name of the entity with its code
        }
        ++entityRows;
        const EntityRecord* entity = loaded->table.FindByAdifCode(code);
        ASSERT_NE(entity, nullptr) << row;
        EXPECT_EQ(entity->primaryPrefix, Columns(row, 7, 11)) << row;
        EXPECT_EQ(entity->name, Columns(row, 13, 36)) << row;
        EXPECT_LE(entity->name.size(), 24u) << row;
        EXPECT_EQ(entity->name.find(','), std::string::npos) << row;
    }
    // One item per row and the unknown entity.
    // Three deleted entities share their names with current ones.
    EXPECT_EQ(loaded->countryList.size(),
              entityRows + 1 + loaded->table.DeletedRecords().size() - 3);
    EXPECT_EQ(loaded->countryList.front(), "?????");
}

TEST_F(ShippedDataTest, WellKnownCallsGiveTheirEntities) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"W1AW", "United States"},
        {"G3ABC", "England"},
        {"DL1ABC", "Fed. Rep. of Germany"},
        {"JA1ABC", "Japan"},
        {"VK2ABC", "Australia"},
        {"VE3ABC", "Canada"},
        {"ZS6ABC", "South Africa"},
        {"UA3ABC", "European Russia"},
        {"UA9ABC", "Asiatic Russia"},
        {"KH6ABC", "Hawaii"},
        {"EA8ABC", "Canary Islands"},
        {"4U1UN", "United Nations HQ"},
        {"KG4AB", "Guantanamo Bay"},
        {"KG4ABC", "United States"},
        {"VP8ABC/S", "South Sandwich Islands"},
        {"FO5AB/A", "Austral Islands"},
        {"F/DL1ABC", "France"},
        {"DL1ABC/P", "Fed. Rep. of Germany"},
    };
    ASSERT_TRUE(loaded->Succeeded());
    for (const Case& c : cases) {
        EXPECT_EQ(FindEntityByCall(loaded->table, loaded->countryList, c.call).item, c.expected)
            << c.call;
    }
}

// Every row of the portable-suffix and the letter tables, and the call-area rule for a digit
// after the "/", on the shipped files. Where cty.dat lacks a row's entity, or has it without a
// dxcc_adif.tnv row, the case shows what the call gives instead.
TEST_F(ShippedDataTest, SpecialPrefixRowsAndCallAreas) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        // Portable suffixes.
        {"FO5AB/A", "Austral Islands"},
        {"HK0AB/A", "San Andres & Providencia"},
        {"SV2AB/A", "Mount Athos"},
        {"FO5AB/M", "Marquesas Islands"},
        {"HK0AB/M", "Malpelo Island"},
        {"JD1AB/M", "Minami Torishima"},
        {"3Y0AB/P", "Peter 1 Island"},
        {"DL1AB/MM", "?????"},            // a ship counts for no entity
        {"FO5AB/P", "French Polynesia"},  // a suffix without a row for the call
        // A letter after the "/".
        {"3Y0AB/B", "Bouvet"},
        {"JW5AB/B", "Svalbard"},  // Bear Island, a contest-only part of Svalbard
        {"3D2AB/C", "Conway Reef"},
        {"FO5AB/C", "Clipperton Island"},
        {"VP6AB/D", "Ducie Island"},
        {"VP8AB/G", "South Georgia Island"},
        {"FR5AB/G", "England"},  // no FR/G entity: the shorter part "G" decides
        {"VP8AB/H", "South Shetland Islands"},
        {"FR5AB/J", "?????"},          // no FR/J entity, and "J" is no entry
        {"ZK1AB/N", "United States"},  // no ZK1/N entity: "N"
        {"VP8AB/O", "South Orkney Islands"},
        {"JD1AB/O", "Ogasawara"},
        {"3D2AB/R", "Rotuma Island"},
        {"VP8AB/S", "South Sandwich Islands"},
        {"GM4AB/S", "Scotland"},  // Shetland Islands, a contest-only part of Scotland
        {"ZK1AB/S", "?????"},     // no ZK1/S entity, and "S" is no entry
        {"FR5AB/T", "?????"},     // no FR/T entity, and "T" is no entry
        {"VP8AB/X", "?????"},     // a letter without a row: "X" is no entry
        // A call area: text after the "/" from "0" up to exactly "9".
        {"UA3ABC/9", "Asiatic Russia"},
        {"UA3ABC/0", "Asiatic Russia"},
        {"UA9ABC/3", "European Russia"},
        {"KH6AB/9", "Wake Island"},
        {"KH6AB/7", "Hawaii"},
        {"KH6AB/09", "Mariana Islands"},   // "KH06AB": the 0 goes in, the 9 goes
        {"UA3ABC/8X", "India"},            // "8X" is an entity's prefix, not call area 8
        {"9A1ABC/4", "Croatia"},           // the first digit after the first character
        {"UA3ABC/9/P", "Asiatic Russia"},  // the portable suffix goes first
        // Past "9": no call area, the shorter part decides.
        {"KH6AB/9X", "Rwanda"},
        {"KH6AB/90", "?????"},
        {"KH6AB/99", "?????"},
        {"UA3ABC/:", "?????"},
    };
    ASSERT_TRUE(loaded->Succeeded());
    for (const Case& c : cases) {
        EXPECT_EQ(FindEntityByCall(loaded->table, loaded->countryList, c.call).item, c.expected)
            << c.call;
    }
}

// Deleted entities come from their codes by name, and follow the current ones in the Country
// list; the dates of the DXCC list come with them.
TEST_F(ShippedDataTest, DeletedEntitiesAndDates) {
    ASSERT_TRUE(loaded->Succeeded());
    const EntityTable& table = loaded->table;
    const EntityRecord* eastGermany = table.FindByAdifCode("229");
    ASSERT_NE(eastGermany, nullptr);
    EXPECT_EQ(eastGermany->name, "East Germany");
    ASSERT_NE(table.FindByAdifCode("186"), nullptr);
    EXPECT_EQ(table.FindByAdifCode("186")->name, "Newfoundland & Labrador");  // no comma
    EXPECT_EQ(table.FindByAdifCode("291")->name, "United States");
    EXPECT_EQ(table.DeletedRecords().size(), 62u);
    EXPECT_EQ(table.FindByAdifCode("39")->name, "Comoros");  // named as the current Comoros
    const auto& list = loaded->countryList;
    const auto first = list.end() - static_cast<long>(table.DeletedRecords().size() - 3);
    EXPECT_NE(std::find(first, list.end(), "East Germany"), list.end());
    EXPECT_EQ(std::find(list.begin(), first, "East Germany"), first);
    const DxccEntity* kosovo = table.FindDxccEntityByName("republic of kosovo");
    ASSERT_NE(kosovo, nullptr);
    EXPECT_EQ(kosovo->validFrom, "2018-01-21");
    EXPECT_FALSE(kosovo->deleted);
    const DxccEntity* germany = table.FindDxccEntityByName("East Germany");
    ASSERT_NE(germany, nullptr);
    EXPECT_TRUE(germany->deleted);
    EXPECT_EQ(germany->validFrom + " " + germany->validTo, "1973-09-17 1990-10-02");
}

// A deleted entity's prefix on a date within its days: the DXCC list settles the call on it
// where it alone holds that prefix, and names the entities it cannot tell apart.
TEST_F(ShippedDataTest, DeletedEntitiesByTheirDatedPrefixes) {
    const EntityTable& table = loaded->table;
    struct Case {
        const char* call;
        CalendarDate date;
        const char* entity;      // what the lookup on that date gives
        const char* candidates;  // the entities the DXCC list names, "|" between them
    };
    const Case cases[] = {
        {"Y21AA", {1985, 6, 1}, "East Germany", "East Germany"},
        {"DM2ABC", {1985, 6, 1}, "East Germany", "East Germany"},
        {"Y21AA/P", {1990, 10, 2}, "East Germany", "East Germany"},  // its last day
        {"Y21AA", {1990, 10, 3}, "Fed. Rep. of Germany", ""},        // the day after
        {"KH5K", {2000, 3, 1}, "Kingman Reef", "Kingman Reef"},
        {"KH5K", {2017, 3, 1}, "Palmyra & Jarvis Islands", ""},
        {"OK1AB", {1990, 5, 1}, "Czechoslovakia", "Czechoslovakia"},
        {"OM3AB", {1990, 5, 1}, "Czechoslovakia", "Czechoslovakia"},
        {"OK1AB", {1993, 1, 1}, "Czech Republic", ""},
        {"DL1ABC", {1970, 5, 1}, "West Germany", "West Germany"},
        {"9M2AB", {1960, 5, 1}, "West Malaysia", "West Malaysia"},
        // Several deleted entities share the prefix: the country file answers.
        {"PJ2ABC", {2005, 1, 1}, "Curacao", "Bonaire and Curacao|St. Maarten & Saba & St."},
        {"VQ9AB", {1970, 1, 1}, "Chagos Islands", "Aldabra|Desroches Island|Farquhar Group"},
        // A current entity's prefix and a digit: a call area of that entity as well.
        {"ZS1ABC", {1990, 1, 1}, "South Africa", "Penguin Is.|South Africa"},
        {"4X1AB", {1960, 1, 1}, "Israel", "Palestine|Israel"},
        // Nothing deleted: the country file answers.
        {"W1AW", {1985, 6, 1}, "United States", ""},
        {"DL/Y21AA", {1985, 6, 1}, "Fed. Rep. of Germany", ""},  // another "/" part
        {"Y21AA/MM", {1985, 6, 1}, "", ""},                      // a ship
    };
    for (const Case& c : cases) {
        const EntityRecord* found = FindEntityRecordByCallOn(table, c.call, c.date);
        EXPECT_EQ(found ? found->name : "", c.entity) << c.call << " " << DateText(c.date);
        std::string names;
        for (const DxccEntity* candidate : DatedLookupOfCall(table, c.call, c.date).candidates) {
            names += (names.empty() ? "" : "|") + candidate->name;
        }
        EXPECT_EQ(names, c.candidates) << c.call << " " << DateText(c.date);
    }
}

// The award's rules on the shipped files: an entity's prefix after the "/", contest-only
// entities, ships and aircraft, suffixes that describe the operation.
TEST_F(ShippedDataTest, CallsCountForTheAwardsEntities) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"W1AW/6Y", "Jamaica"},
        {"W1AW/5B", "Cyprus"},
        {"K1ABC/4X", "Israel"},
        {"W1AW/3DA0", "Kingdom of Eswatini"},
        {"W1AW/8P", "Barbados"},
        {"G4ABC/3B8", "Mauritius"},
        {"OH2BH/5W", "Samoa"},
        {"DL1ABC/LH", "Fed. Rep. of Germany"},
        {"DL1ABC/QRPP", "Fed. Rep. of Germany"},
        {"SV1ABC/P/QRP", "Greece"},
        {"W1AW/BCN", "United States"},
        {"IT9ABC", "Italy"},
        {"IH9ABC", "Italy"},
        {"TA1ABC", "Asiatic Turkey"},
        {"4U1A", "Austria"},
        {"GM4ABC/S", "Scotland"},
        {"JW5AB/B", "Svalbard"},
        {"W1AW/MM", "?????"},
        {"EA1ABC/AM", "?????"},
        {"W1AW/6", "United States"},
    };
    ASSERT_TRUE(loaded->Succeeded());
    for (const Case& c : cases) {
        EXPECT_EQ(FindEntityByCall(loaded->table, loaded->countryList, c.call).item, c.expected)
            << c.call;
    }
    for (const char* name : {"Italy", "Asiatic Turkey", "Austria", "Scotland", "Svalbard"}) {
        EXPECT_EQ(std::count(loaded->countryList.begin(), loaded->countryList.end(), name), 1)
            << name;
    }
}

// The searches answer from indexes; they must give what a walk through every record gives.
const EntityRecord* WalkPrefixLists(const EntityTable& table, const std::string& key) {
    for (const EntityRecord& record : table) {
        if (record.prefixList.find(key) != std::string::npos) {
            return &record;
        }
    }
    return nullptr;
}

const EntityRecord* WalkPrimaryPrefixes(const EntityTable& table, const std::string& prefix) {
    std::string upper = prefix;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const EntityRecord& record : table) {
        if (record.primaryPrefix == upper) {
            return &record;
        }
    }
    return nullptr;
}

TEST_F(ShippedDataTest, TheVersionEntryGivesTheDateAndNoCall) {
    ASSERT_TRUE(loaded->Succeeded());
    EXPECT_EQ(loaded->table.CtyVersion(), (CalendarDate{2023, 5, 2}));
    // The version entries are no stations: such texts look up by their prefix (VE, Canada).
    for (const char* call : {"VER20230502", "VERSION"}) {
        const EntityRecord* found = FindEntityRecordByCall(loaded->table, call);
        ASSERT_NE(found, nullptr) << call;
        EXPECT_EQ(found->primaryPrefix, "VE") << call;
    }
}

TEST_F(ShippedDataTest, IndexesAgreeWithAWalkThroughTheTable) {
    ASSERT_TRUE(loaded->Succeeded());
    const EntityTable& table = loaded->table;
    std::size_t probes = 0;
    std::size_t entries = 0;
    for (const EntityRecord& record : table) {
        // Entries, every beginning of them and a variant that is no entry: the probes the
        // lookup makes while it shortens a call. Every 128th entry keeps the walks short.
        std::size_t start = 1;
        while (start < record.prefixList.size()) {
            const std::size_t comma = record.prefixList.find(',', start);
            const std::string entry = record.prefixList.substr(start, comma - start);
            start = comma + 1;
            if (entries++ % 128 != 0) {
                continue;
            }
            for (std::size_t length = 1; length <= entry.size(); ++length) {
                for (const std::string& probe :
                     {entry.substr(0, length), entry.substr(0, length) + "x"}) {
                    const std::string key = "," + probe + ",";
                    ASSERT_EQ(FindByPrefixList(table, key), WalkPrefixLists(table, key)) << key;
                    ++probes;
                }
            }
        }
        for (const std::string& prefix : {record.primaryPrefix, record.primaryPrefix + "/x"}) {
            std::string lower = prefix;
            for (char& c : lower) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ(FindByPrimaryPrefix(table, lower), WalkPrimaryPrefixes(table, lower));
        }
    }
    EXPECT_GT(probes, 2000u);
}

}  // namespace
}  // namespace quillmark
