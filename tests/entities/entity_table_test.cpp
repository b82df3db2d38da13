#include "entities/entity_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "entities/entity_load.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

// One cty.dat entity: the first line with its eight fields, then the list lines as given.
std::string Entity(const std::string& name, const std::string& prefixField,
                   const std::string& listLines) {
    return name + ":  14:  27:  EU:   43.73:    -7.40:    -1.0:  " + prefixField + ":\r\n" +
           listLines;
}

TEST(RemoveZoneOverridesTest, RemovesParenthesesThenBrackets) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"=K1ABC(5)[8],W", "=K1ABC,W"},
        {"A(1),B[2],C(3)[4]", "A,B,C"},
        {"=K1ABC<10/20>,W", "=K1ABC<10/20>,W"},  // other marks stay with their entry
        {"A{x},B~y~", "A{x},B~y~"},
        // Unclosed marks end their removal and keep the rest, so a damaged entry spoils
        // nothing before it.
        {"A(1),B(2,C", "A,B(2,C"},
        {"A[1],B[2,C", "A,B[2,C"},
        {"A(x[1),B]", "A,B]"},
        // A closing mark ahead of the first opening one is left alone instead of looping.
        {"A),B(1),C", "A),B,C"},
        {"A],B[1]", "A],B"},
        {"(((", "((("},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveZoneOverrides(c.text), c.expected) << c.text;
    }
}

TEST(ReadCtyTextTest, ReadsNameAndPrimaryPrefix) {
    const std::string text = Entity("Monaco", "3A", "    3A;\r\n") +
                             Entity(" Spaced Name ", "  * fo/ a ", "    FO;\r\n") +
                             Entity("Star inside", "A*b", "    AB;\r\n") +
                             Entity("Lower", "3d2/c", "    =3D2C;\r\n");
    const CtyReadResult read = ReadCtyText(text);
    ASSERT_EQ(read.records.size(), 4u);
    EXPECT_EQ(read.records[0].name, "Monaco");
    EXPECT_EQ(read.records[0].primaryPrefix, "3A");
    EXPECT_EQ(read.records[1].name, " Spaced Name ");  // the name is not trimmed
    EXPECT_EQ(read.records[1].primaryPrefix, "FO/A");
    EXPECT_EQ(read.records[2].primaryPrefix, "A*B");
    EXPECT_EQ(read.records[3].primaryPrefix, "3D2/C");
    for (const EntityRecord& record : read.records) {
        EXPECT_EQ(record.adifCode, "");
    }
}

TEST(ReadCtyTextTest, ReadsTheContinentWithoutBlanks) {
    const std::string text = Entity("Monaco", "3A", "    3A;\r\n") +
                             "Hawaii: 31: 61:  OC :  21.12: 157.48: 10.0: KH6:\r\n    KH6;\r\n" +
                             "Cut short: 1: 2\r\n    CS;\r\n";
    const CtyReadResult read = ReadCtyText(text);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].continent, "EU");
    EXPECT_EQ(read.records[1].continent, "OC");
    EXPECT_EQ(read.records[1].primaryPrefix, "KH6");
    EXPECT_EQ(read.records[2].continent, "");
}

TEST(ReadCtyTextTest, ReadsThePlaceWithEastPositive) {
    // cty.dat gives longitudes west positive: Monaco lies east of Greenwich, Hawaii west.
    const std::string text = Entity("Monaco", "3A", "    3A;\r\n") +
                             "Hawaii: 31: 61: OC: 21.12: 157.48: 10.0: KH6:\r\n    KH6;\r\n" +
                             "No number: 1: 2: EU: north: 10.0: 1.0: NN:\r\n    NN;\r\n" +
                             "Off the earth: 1: 2: EU: 91.0: 10.0: 1.0: OE:\r\n    OE;\r\n" +
                             "Cut short: 1: 2\r\n    CS;\r\n";
    const CtyReadResult read = ReadCtyText(text);
    ASSERT_EQ(read.records.size(), 5u);
    ASSERT_TRUE(read.records[0].position);
    EXPECT_DOUBLE_EQ(read.records[0].position->latitude, 43.73);
    EXPECT_DOUBLE_EQ(read.records[0].position->longitude, 7.40);
    ASSERT_TRUE(read.records[1].position);
    EXPECT_DOUBLE_EQ(read.records[1].position->latitude, 21.12);
    EXPECT_DOUBLE_EQ(read.records[1].position->longitude, -157.48);
    for (size_t damaged = 2; damaged < 5; ++damaged) {
        EXPECT_FALSE(read.records[damaged].position) << read.records[damaged].name;
    }
    EXPECT_EQ(read.records[2].primaryPrefix, "NN");  // the rest of the line still reads
}

TEST(ReadCtyTextTest, GathersThePrefixList) {
    const std::string text =
        Entity("Single", "3A", "    3A;\r\n") +
        Entity("Lines", "K",
               "    K,W, N ,\r\n    AA(4)[7],=W1AW(5),\n  =K1ABC<1/2>, AB\r\n  ;\r\n") +
        Entity("Dup semicolon", "X", "X;Y;\r\n");
    const CtyReadResult read = ReadCtyText(text);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].prefixList, ",3A,");
    EXPECT_EQ(read.records[1].prefixList, ",K,W,N,AA,=W1AW,=K1ABC<1/2>,AB,");
    // Only the first ";" goes; the line ends the entity as its last character is ";".
    EXPECT_EQ(read.records[2].prefixList, ",XY;,");
}

TEST(ReadCtyTextTest, SkipsBlankLinesBetweenEntitiesAndToleratesTrailingBlanks) {
    const std::string text = "\r\n   \r\n" + Entity("One", "A", "    A; \t\r\n") + "\r\n\r\n" +
                             Entity("Two", "B", "    B;\r\n") + "\r\n";
    const CtyReadResult read = ReadCtyText(text);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].prefixList, ",A,");
    EXPECT_EQ(read.records[1].name, "Two");
}

TEST(ReadCtyTextTest, KeepsAnEntityCutOffByTheEndOfTheFile) {
    const CtyReadResult cut =
        ReadCtyText(Entity("Whole", "A", "  A;\n") + Entity("Cut", "B", "  B,C,\n"));
    ASSERT_EQ(cut.records.size(), 2u);
    EXPECT_EQ(cut.records[1].prefixList, ",B,C,,");

    const CtyReadResult bare = ReadCtyText("Only a first line:1:2:EU:0:0:0:Q:");
    ASSERT_EQ(bare.records.size(), 1u);
    EXPECT_EQ(bare.records[0].primaryPrefix, "Q");
    EXPECT_EQ(bare.records[0].prefixList, ",,");
}

TEST(ReadCtyTextTest, StoresNoMoreThanTheCapacityAndCountsTheRest) {
    std::string text;
    for (std::size_t n = 1; n <= kEntityCapacity + 3; ++n) {
        text += Entity("E" + std::to_string(n), "P" + std::to_string(n), "  P;\n");
    }
    const CtyReadResult read = ReadCtyText(text);
    EXPECT_EQ(read.records.size(), kEntityCapacity);
    EXPECT_EQ(read.leftOut, 3u);
    EXPECT_EQ(read.records.back().name, "E450");
    EXPECT_EQ(EntityTable(std::vector<EntityRecord>(500)).Count(), kEntityCapacity);
}

TEST(ReadCtyTextTest, DamagedTextGivesOddRecordsNotAFailure) {
    // No ":" at all: the whole file is one entity whose list never closes.
    const CtyReadResult noColon = ReadCtyText("garbage line\nmore garbage\nand more\n");
    ASSERT_EQ(noColon.records.size(), 1u);
    EXPECT_EQ(noColon.records[0].name, "garbage line");
    EXPECT_EQ(noColon.records[0].primaryPrefix, "");
    EXPECT_EQ(noColon.records[0].prefixList, ",moregarbageandmore,");

    // Too few fields: the missing ones read as empty.
    const CtyReadResult fewFields = ReadCtyText("Short:1:2\n  S;\n");
    ASSERT_EQ(fewFields.records.size(), 1u);
    EXPECT_EQ(fewFields.records[0].name, "Short");
    EXPECT_EQ(fewFields.records[0].primaryPrefix, "");

    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary.push_back(static_cast<char>((i * 7919) % 256));
    }
    const CtyReadResult fromBinary = ReadCtyText(binary);
    EXPECT_LE(fromBinary.records.size(), kEntityCapacity);

    const std::string hugeLine(10 * 1024 * 1024, '(');
    const CtyReadResult fromHuge = ReadCtyText(Entity("Huge", "H", hugeLine + ";\n"));
    ASSERT_EQ(fromHuge.records.size(), 1u);
    EXPECT_EQ(fromHuge.records[0].prefixList.size(), hugeLine.size() + 2);
    const EntityTable table(fromHuge.records);
    EXPECT_EQ(table.Count(), 1u);
}

// A row of dxcc_adif.tnv in its fixed columns.
std::string Row(const std::string& code, const std::string& prefix, const std::string& name) {
    std::string row = code;
    row.resize(6, ' ');
    row += prefix;
    row.resize(12, ' ');
    return row + name + "\r\n";
}

std::vector<EntityRecord> Records(
    std::initializer_list<std::pair<const char*, const char*>> nameAndPrefix) {
    std::vector<EntityRecord> records;
    for (const auto& [name, prefix] : nameAndPrefix) {
        records.push_back({name, prefix, ",", ""});
    }
    return records;
}

TEST(ApplyDxccAdifTextTest, GivesNamesCodesAndTheCountryList) {
    auto records = Records({{"Monaco", "3A"},
                            {"Fiji", "3D2"},
                            {"Conway Reef", "3D2/C"},
                            {"Second Fiji", "3D2"},
                            {"No row", "ZZ"}});
    const std::string text = Row("260", "3A", "Monaco") + "\r\n" +
                             Row(" 176", "3D2", " Fiji Islands ") +      // trimmed; code in 1-3
                             Row("489", "3d2/c", "Lower case prefix") +  // case counts
                             Row("999", "QQ", "Matches nothing") +
                             Row("489", "3D2/C", "conway reef") + Row("490", "3D2/C", "Conway") +
                             Row("  1", "", "No prefix");
    const CountryList list = ApplyDxccAdifText(records, text);

    EXPECT_EQ(records[0].name, "Monaco");
    EXPECT_EQ(records[0].adifCode, "260");
    EXPECT_EQ(records[1].name, "Fiji Islands");
    EXPECT_EQ(records[1].adifCode, "17");
    // The later of two rows for one prefix wins; both names stay in the list.
    EXPECT_EQ(records[2].name, "Conway");
    EXPECT_EQ(records[2].adifCode, "490");
    // Only the earlier of two entities with one primary prefix can get a row.
    EXPECT_EQ(records[3].name, "Second Fiji");
    EXPECT_EQ(records[3].adifCode, "");
    EXPECT_EQ(records[4].name, "No row");
    EXPECT_EQ(records[4].adifCode, "");

    const CountryList expected = {"?????", "Conway", "conway reef", "Fiji Islands", "Monaco"};
    EXPECT_EQ(list, expected);
}

TEST(ApplyDxccAdifTextTest, ReadsFixedColumnsOfShortAndLongRows) {
    auto records = Records({{"A", "AAAAA"}, {"B", "B"}, {"C", ""}});
    const std::string longName = "Name that runs well past column thirty-six";
    const std::string text = Row("1", "AAAAAX", longName) +  // prefix cut at column 11
                             "2     B" + "\n" +              // stops inside the prefix
                             "3";                            // no prefix at all
    const CountryList list = ApplyDxccAdifText(records, text);
    EXPECT_EQ(records[0].adifCode, "1");  // the "X" in column 12 is not read
    EXPECT_EQ(records[0].name, longName.substr(0, 24));
    EXPECT_EQ(records[1].name, "");
    EXPECT_EQ(records[1].adifCode, "2");
    EXPECT_EQ(records[2].adifCode, "");
    EXPECT_EQ(list.front(), "?????");
}

TEST(SortCountryListTest, UnknownFirstCaseIgnoredDuplicatesKept) {
    CountryList list = {"zambia",        "?????",      "Yemen",    "3 Test", "Aland Islands",
                        "ALAND islands", "St. Helena", "St Kitts", "Aland",  "!Odd"};
    SortCountryList(list);
    const CountryList expected = {"?????",         "!Odd",          "3 Test",   "Aland",
                                  "Aland Islands", "ALAND islands", "St Kitts", "St. Helena",
                                  "Yemen",         "zambia"};
    EXPECT_EQ(list, expected);
}

TEST(EntityTableTest, FindsByAdifCodeExactly) {
    std::vector<EntityRecord> records = {{"No code", "A", ",A,", ""},
                                         {"First 1", "B", ",B,", "1"},
                                         {"Second 1", "C", ",C,", "1"},
                                         {"Padded", "D", ",D,", "001"}};
    const EntityTable table(records);
    ASSERT_NE(table.FindByAdifCode("1"), nullptr);
    EXPECT_EQ(table.FindByAdifCode("1")->name, "First 1");
    EXPECT_EQ(table.FindByAdifCode("001")->name, "Padded");
    EXPECT_EQ(table.FindByAdifCode(" 1"), nullptr);
    EXPECT_EQ(table.FindByAdifCode("2"), nullptr);
    // An empty code is no code: it must not pick an entity that no row matched.
    EXPECT_EQ(table.FindByAdifCode(""), nullptr);
    EXPECT_EQ(table.Record(1).name, "No code");
    EXPECT_EQ(table.Count(), 4u);
}

TEST(EntityTableTest, ReadsTheVersionEntryAndKeepsItOutOfTheLookups) {
    struct Case {
        const char* lists[2];
        std::optional<CalendarDate> version;
        const char* firstListAfter;
    };
    const Case cases[] = {
        {{",VE,=VE2EM/M,=VER20230502,", ",YU,"}, CalendarDate{2023, 5, 2}, ",VE,=VE2EM/M,"},
        {{",VE,=VERSION,", ",YU,=VER20240110,"}, CalendarDate{2024, 1, 10}, ",VE,"},
        // The first version wins; one that is no calendar date names no version and is a
        // call like any other.
        {{",=VER20230502,VE,", ",=VER20240110,"}, CalendarDate{2023, 5, 2}, ",VE,"},
        {{",VE,=VER20231302,", ",YU,"}, std::nullopt, ",VE,=VER20231302,"},
        {{",VE,=VERA,=VER2023050,", ",YU,"}, std::nullopt, ",VE,=VERA,=VER2023050,"},
        {{",VE,", ",YU,"}, std::nullopt, ",VE,"},
    };
    for (const Case& c : cases) {
        const EntityTable table(
            {{"Canada", "VE", c.lists[0], "1"}, {"Serbia", "YU", c.lists[1], "296"}});
        EXPECT_EQ(table.CtyVersion(), c.version) << c.lists[0] << c.lists[1];
        EXPECT_EQ(table.Record(1).prefixList, c.firstListAfter) << c.lists[0];
        EXPECT_EQ(table.FindNumberByEntry("=VERSION"), 0u) << c.lists[0];
        EXPECT_EQ(table.FindNumberByEntry("=VER20240110"), 0u) << c.lists[0];
    }
}

// A table answers its first searches by walking the lists and the later ones from an index:
// both must find whole entries only, the first entity that lists one winning.
TEST(EntityTableTest, SearchesBeforeAndAfterTheIndexGiveTheSameEntity) {
    const std::vector<EntityRecord> records = {
        {"First", "W", ",W1A,KG4,=W1AW,=VER20230502,", "291"},
        {"Second", "W1", ",W1,W1A,=W1AW,", "291"},
        {"No commas at the ends", "VE", "VE,VA", "1"},
    };
    const struct {
        const char* entry;
        std::size_t number;
    } cases[] = {{"W1A", 1},          {"W1", 2}, {"=W1AW", 1}, {"KG4", 1},          {"VE", 3},
                 {"VA", 3},           {"W", 0},  {"A", 0},     {"KG4,", 0},         {"W1A,KG4", 0},
                 {"=VER20230502", 0}, {"", 0},   {"E,V", 0},   {"W1A,KG4,=W1AW", 0}};
    const EntityTable indexed(records);
    for (int i = 0; i < 100; ++i) {
        indexed.FindNumberByEntry("Q");  // past the walks, so the index answers from now on
    }
    for (const auto& c : cases) {
        const EntityTable fresh(records);
        EXPECT_EQ(fresh.FindNumberByEntry(c.entry), c.number) << "walk: " << c.entry;
        EXPECT_EQ(indexed.FindNumberByEntry(c.entry), c.number) << "index: " << c.entry;
    }
}

class LoadEntityTableTest : public ::testing::Test {
  protected:
    TempFolder folder;
    const std::string cty = Entity("Monaco", "3A", "  3A;\n") + Entity("Fiji", "3D2", "  3D2;\n");
    const std::string tnv = Row("260", "3A", "Monaco");
};

TEST_F(LoadEntityTableTest, LoadsBothFiles) {
    folder.Write("cty.dat", cty);
    folder.Write("dxcc_adif.tnv", tnv);
    const EntityLoadResult result = LoadEntityTable(folder.path());
    ASSERT_TRUE(result.Succeeded()) << result.errorMessage;
    EXPECT_EQ(result.table.Count(), 2u);
    EXPECT_EQ(result.table.Record(1).adifCode, "260");
    EXPECT_EQ(result.countryList, (CountryList{"?????", "Monaco"}));
    EXPECT_TRUE(result.warnings.empty());
}

TEST_F(LoadEntityTableTest, MissingCtyComesFirst) {
    const EntityLoadResult result = LoadEntityTable(folder.path());
    EXPECT_EQ(result.failure, EntityLoadFailure::CtyMissing);
    EXPECT_EQ(result.errorMessage,
              "No CTY.DAT file. This file must be located \n in the same folder as QUILLMARK.EXE "
              "file !");
    EXPECT_EQ(result.missingFile, folder / "cty.dat");
    EXPECT_EQ(result.countryList, (CountryList{"?????"}));
}

TEST_F(LoadEntityTableTest, MissingDxccAdif) {
    folder.Write("cty.dat", cty);
    const EntityLoadResult result = LoadEntityTable(folder.path());
    EXPECT_EQ(result.failure, EntityLoadFailure::DxccAdifMissing);
    EXPECT_EQ(result.errorMessage,
              "File dxcc_adif.tnv not exists. File must be in the exe file directory.");
    EXPECT_EQ(result.missingFile, folder / "dxcc_adif.tnv");
    EXPECT_EQ(result.table.Count(), 0u);
}

TEST_F(LoadEntityTableTest, UnreadableFileIsAFailureWithItsReason) {
    std::filesystem::create_directory(folder / "cty.dat");
    folder.Write("dxcc_adif.tnv", tnv);
    const EntityLoadResult result = LoadEntityTable(folder.path());
    EXPECT_EQ(result.failure, EntityLoadFailure::Unreadable);
    EXPECT_NE(result.errorMessage.find("cty.dat"), std::string::npos) << result.errorMessage;
}

TEST_F(LoadEntityTableTest, WarnsWhenEntitiesAreLeftOut) {
    std::string big;
    for (std::size_t n = 0; n < kEntityCapacity + 2; ++n) {
        big += Entity("E", "P", "  P;\n");
    }
    folder.Write("cty.dat", big);
    folder.Write("dxcc_adif.tnv", Row("001", "P", "E"));
    const EntityLoadResult result = LoadEntityTable(folder.path());
    ASSERT_TRUE(result.Succeeded());
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], EntitiesLeftOutMessage(2));
    EXPECT_NE(result.warnings[0].find("450"), std::string::npos);
}

// Files that exist but give nothing would otherwise make every import store bare codes.
TEST_F(LoadEntityTableTest, WarnsWhenTheDataFilesGiveNoEntity) {
    struct Case {
        std::string cty;
        std::string tnv;
        std::string warning;
    };
    const Case cases[] = {
        {"", tnv, NoEntitiesMessage()},
        {cty, "", NoDxccAdifRowsMessage()},
        {cty, Row("999", "ZZ9", "Nowhere"), NoDxccAdifRowsMessage()},
    };
    for (const Case& c : cases) {
        folder.Write("cty.dat", c.cty);
        folder.Write("dxcc_adif.tnv", c.tnv);
        const EntityLoadResult result = LoadEntityTable(folder.path());
        ASSERT_TRUE(result.Succeeded()) << c.cty;
        EXPECT_EQ(result.warnings, std::vector<std::string>{c.warning}) << c.cty << c.tnv;
    }
}

}  // namespace
}  // namespace quillmark
