#include "entities/callsign_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

std::string Entity(const std::string& name, const std::string& prefixField,
                   const std::string& list) {
    return name + ":  14:  27:  EU:   43.73:    -7.40:    -1.0:  " + prefixField + ":\r\n    " +
           list + "\r\n";
}

std::string Row(const std::string& code, const std::string& prefix, const std::string& name) {
    std::string row = code;
    row.resize(6, ' ');
    row += prefix;
    row.resize(12, ' ');
    return row + name + "\r\n";
}

// A small table in which every rule of the lookup decides at least one call.
class CallsignLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string cty =
            Entity("United States", "K", "K,W,N,AA;") + Entity("Guantanamo Bay", "KG4", "KG4;") +
            Entity("Testland", "TL", "TL,XX9XYZ,=W1AW,=W5ABC(4)[7],=K9ZZZ<10/20>,\r\n    ab1;") +
            Entity("Fourland", "K4X", "K4;") + Entity("Fed. Rep. of Germany", "DL", "DL,DA;") +
            Entity("French Polynesia", "FO", "FO;") + Entity("Austral Islands", "FO/a", "=FOA;") +
            Entity("Shetland Islands", "*GM/s", "=GM0SHE;") + Entity("Scotland", "GM", "GM,MM;") +
            Entity("Falkland Islands", "VP8", "VP8;") +
            Entity("South Sandwich Islands", "VP8/s", "=VP8SSI;") + Entity("Rwanda", "9X", "9X;") +
            Entity("Canada", "VE", "VE;") + Entity("Anguilla", "VP2E", "VP2E;") +
            Entity("Maritime Mobile", "_MM", "=MM0MM;") + Entity("Duplicate One", "Z1", "ZZ1;") +
            Entity("Duplicate Two", "Z2", "ZZ1,ZZ12;") + Entity("CANADA", "NR", "NR;") +
            Entity("Orphan", "OR", "OR;") + Entity("Jamaica", "6Y", "6Y;") +
            Entity("Swaziland", "3DA", "3DA,3D6;") + Entity("Italy", "I", "I;") +
            Entity("Sicily", "*IT9", "IT9,IH9;") + Entity("Cyprus", "5B", "5B,C4;") +
            Entity("Israel", "4X", "4X,4Z;") + Entity("China", "BY", "B;");
        const std::string tnv =
            Row("291", "K", "United States") + Row("105", "KG4", "Guantanamo Bay") +
            Row("901", "TL", "Testland") + Row("902", "K4X", "Fourland") +
            Row("230", "DL", "Fed. Rep. of Germany") + Row("175", "FO", "French Polynesia") +
            Row("508", "FO/A", "Austral Islands") + Row("279", "GM", "Scotland") +
            Row("141", "VP8", "Falkland Islands") + Row("240", "VP8/S", "South Sandwich Islands") +
            Row("454", "9X", "Rwanda") + Row("1", "VE", "Canada") + Row("12", "VP2E", "Anguilla") +
            Row("903", "_MM", "Maritime Mobile") + Row("904", "Z1", "Duplicate One") +
            Row("905", "Z2", "Duplicate Two") + Row("82", "6Y", "Jamaica") +
            Row("468", "3DA", "Swaziland") + Row("248", "I", "Italy") +
            Row("248", "*IT9", "Sicily") + Row("215", "5B", "Cyprus") + Row("336", "4X", "Israel") +
            Row("318", "BY", "China");
        folder.Write("cty.dat", cty);
        folder.Write("dxcc_adif.tnv", tnv);
        loaded = LoadEntityTable(folder.path());
        ASSERT_TRUE(loaded.Succeeded()) << loaded.errorMessage;
    }

    std::string Lookup(const std::string& call) const {
        return FindEntityByCall(loaded.table, loaded.countryList, call).item;
    }

    test::TempFolder folder;
    EntityLoadResult loaded;
};

TEST_F(CallsignLookupTest, EveryRuleInItsOrder) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        // Whole call as an entry, then as an "=" entry, before any prefix rule.
        {"XX9XYZ", "Testland"},
        {"KG4", "Guantanamo Bay"},
        {"W1AW", "Testland"},
        {"W5ABC", "Testland"},  // zone overrides gone, "=" kept
        {"W1AB", "United States"},
        {"K9ZZZ", "United States"},  // an entry with <...> still attached never matches
        {"AB1XYZ", "?????"},         // a lower-case entry never matches
        // Portable suffixes: table A first, then the call without the suffix.
        {"DL1ABC/P", "Fed. Rep. of Germany"},
        {"DL1ABC/QRP", "Fed. Rep. of Germany"},
        {"DL1ABC/A", "Fed. Rep. of Germany"},
        {"FO5AB/A", "Austral Islands"},
        {"FO5AB/M", "French Polynesia"},  // the table has no FO/M entity
        {"W1ABC/MM", "?????"},            // a ship counts for no entity
        {"W1AW/P", "United States"},      // after the suffix, only a plain entry counts
        {"KG4AB/P", "Guantanamo Bay"},
        {"VP8/W1AW/P", "Falkland Islands"},
        // A call area after the "/": the first digit is replaced, the "/" part dropped.
        {"K1ABC/4", "Fourland"},
        {"W1ABC/4", "United States"},
        {"K1ABC/40", "Fourland"},  // "K41ABC"
        {"K1ABC/9X", "Rwanda"},    // not a call area: "9X" is past "9"
        {"K1ABC/0", "United States"},
        // Table B, then the shorter part as a prefix written with the call.
        {"VP8ABC/S", "South Sandwich Islands"},
        {"VP8ABC/K", "United States"},
        {"GM4ABC/S", "?????"},  // Shetland is found, but no row names it
        {"DL/W1ABC", "Fed. Rep. of Germany"},
        {"W1ABC/VE3", "Canada"},    // "VE3" is no entry; shortening finds "VE"
        {"VP2E/W1AW", "Anguilla"},  // equal lengths: the front
        {"W1AW/VP2E", "United States"},
        // The KG4 rule.
        {"KG4XY", "Guantanamo Bay"},
        {"KG4XYZ", "United States"},
        // Shortening: the longest entry decides, then the earliest entity.
        {"ZZ12ABC", "Duplicate Two"},
        {"ZZ1ABC", "Duplicate One"},
        // Selection in the Country list.
        {"NR1A", "Canada"},  // no row, but the list has the name in another case
        {"OR1A", "?????"},   // found, but the list lacks the name
        {"QQ1ABC", "?????"},
        {"W1AW/", "?????"},
        {"/W1AW", "?????"},
        {"/", "?????"},
        {"", "?????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lookup(c.call), c.expected) << c.call;
    }
}

// A text pasted into the Call field (it takes 32,767 characters): the rules apply as to any
// call, the filler "Q" being part of no entry.
TEST_F(CallsignLookupTest, LongCallsFollowTheSameRules) {
    struct Case {
        const char* front;
        const char* back;
        const char* expected;
    };
    const Case cases[] = {
        {"W", "", "United States"},
        {"XX9XYZ", "", "Testland"},  // the longest prefix entry of the table
        {"", "", "?????"},
        {"KG4", "", "United States"},
        {"DL1", "/P", "Fed. Rep. of Germany"},
        {"W1AW", "/MM", "?????"},
        {"W1AW", "/3DA0", "Swaziland"},           // an entity's prefix after the "/"
        {"DL1ABC/", "", "Fed. Rep. of Germany"},  // the front is the shorter part
        {"", "/9X", "Rwanda"},                    // the back is the shorter part
        {"K1", "/4", "Fourland"},
        {"VP8", "/S", "South Sandwich Islands"},
        {"DL,", "", "Fed. Rep. of Germany"},
        {"=W1AW", "", "Testland"},  // shortening reaches the whole-call entry as it stands
        {"", "/", "?????"},
        {"/", "", "?????"},
    };
    constexpr std::size_t kCallFieldLength = 32767;
    for (const Case& c : cases) {
        std::string call = c.front;
        call.resize(kCallFieldLength - std::string_view(c.back).size(), 'Q');
        call += c.back;
        EXPECT_EQ(Lookup(call), c.expected) << c.front << "..." << c.back;
    }
}

// The rules that mend the described lookup: an entity's prefix after the "/" that begins with a
// digit, ships and aircraft, suffixes that describe the operation, contest-only entities.
TEST_F(CallsignLookupTest, AwardRulesForSuffixesAndContestEntities) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"W1AW/6Y", "Jamaica"},      // not call area 6
        {"W1AW/3DA0", "Swaziland"},  // "3DA0" is no entry; shortening finds "3DA"
        {"W1AW/3D6", "Swaziland"},
        {"K1ABC/40", "Fourland"},     // no entity's prefix: still call area 4
        {"W1AW/6", "United States"},  // a lone digit stays a call area
        {"W1AW/6Y/P", "Jamaica"},
        {"W1ABC/AM", "?????"},  // an aircraft counts for no entity
        {"W1ABC/MM/QRP", "?????"},
        {"DL1ABC/LH", "Fed. Rep. of Germany"},
        {"DL1ABC/QRPP", "Fed. Rep. of Germany"},
        {"DL1ABC/BCN", "Fed. Rep. of Germany"},
        {"DL1ABC/B", "Fed. Rep. of Germany"},  // a beacon: "B" names no letter row here
        {"FO5AB/B", "French Polynesia"},       // FO has no letter row "B": a beacon, not China
        {"VP8ABC/B", "Falkland Islands"},      // nor has VP8, of its four rows
        {"DL1ABC/P/QRP", "Fed. Rep. of Germany"},
        {"DL1ABC/QRP/P/M", "Fed. Rep. of Germany"},
        {"FO5AB/A/QRP", "Austral Islands"},
        {"VP8ABC/S/P", "South Sandwich Islands"},
        {"IT9ABC", "Italy"},  // a contest-only entity counts as the DXCC entity it is part of
        {"IH9/DL1ABC", "Italy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lookup(c.call), c.expected) << c.call;
    }
    const auto named = [this](const std::string& name) {
        return std::count(loaded.countryList.begin(), loaded.countryList.end(), name);
    };
    EXPECT_EQ(named("Italy"), 1);  // each entity once
    EXPECT_EQ(named("Sicily"), 0);
    EXPECT_TRUE(CountsForNoEntity("W1ABC/MM"));
    EXPECT_TRUE(CountsForNoEntity("W1ABC/AM/P"));
    EXPECT_FALSE(CountsForNoEntity("W1ABC/P"));
    EXPECT_FALSE(CountsForNoEntity("MM/W1ABC"));
}

// A digit-led part after the "/" is a prefix where it is the shorter part or is no call; a call
// written after a shorter prefix is the station's own, and the shorter part decides.
TEST_F(CallsignLookupTest, APrefixWrittenBeforeACallThatBeginsWithADigit) {
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"5B/4X1AB", "Cyprus"},  // an Israeli station in Cyprus
        {"5B/4X1ABC", "Cyprus"},
        {"9X/4Z5AA", "Rwanda"},
        {"4X/5B4AB", "Israel"},           // and the other way round
        {"4X1AB/5B", "Cyprus"},           // the digit-led part is the shorter one
        {"W1AW/4X1AB", "United States"},  // the front is the shorter part: shortened to "W"
        {"4X1AB/5B4AB", "Israel"},        // equal lengths: the front, shortened to "4X"
        // The digit-led cases of the last round stay.
        {"W1AW/6Y", "Jamaica"},
        {"W1AW/3DA0", "Swaziland"},  // no call: no letter at its end
        {"W1AW/3D6", "Swaziland"},
        {"K1ABC/40", "Fourland"},
        {"W1AW/6", "United States"},
        {"DL1ABC/4X", "Israel"},
        {"W1AW/6Y/P", "Jamaica"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lookup(c.call), c.expected) << c.call;
    }
}

TEST_F(CallsignLookupTest, SelectionIndexPointsAtTheItem) {
    const CountrySelection found = FindEntityByCall(loaded.table, loaded.countryList, "DL1ABC");
    ASSERT_LT(found.index, loaded.countryList.size());
    EXPECT_EQ(loaded.countryList[found.index], "Fed. Rep. of Germany");
    EXPECT_EQ(FindEntityByCall(loaded.table, loaded.countryList, "QQ1").index, 0u);
    EXPECT_EQ(loaded.countryList.front(), "?????");
}

TEST_F(CallsignLookupTest, SearchesTakeTheFirstEntityInTableOrder) {
    const EntityRecord* found = FindByPrefixList(loaded.table, ",ZZ1,");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Duplicate One");
    EXPECT_EQ(FindByPrefixList(loaded.table, "ZZ1"), nullptr);  // not a key
    EXPECT_EQ(FindByPrefixList(loaded.table, ",,"), nullptr);
    EXPECT_EQ(FindByPrefixList(loaded.table, ",K,W,"), nullptr);

    found = FindByPrimaryPrefix(loaded.table, "fo/a");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Austral Islands");
    found = FindByPrimaryPrefix(loaded.table, "GM/s");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Shetland Islands");
    EXPECT_EQ(FindByPrimaryPrefix(loaded.table, "*GM/S"), nullptr);
}

TEST(SelectCountryTest, IgnoresCaseAndFallsBackToUnknown) {
    const CountryList list = {"?????", "Canada", "canada", "Japan"};
    EXPECT_EQ(SelectCountry(list, "CANADA").index, 1u);
    EXPECT_EQ(SelectCountry(list, "japan").item, "Japan");
    EXPECT_EQ(SelectCountry(list, "Japa").index, 0u);
    EXPECT_EQ(SelectCountry(list, "Japa").item, "?????");
}

}  // namespace
}  // namespace quillmark
