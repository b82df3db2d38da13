#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/granted_credits_import.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

const EntityTable& Table() {
    static const EntityTable table({
        {"Japan", "JA", ",JA,", "339"},
        {"Bouvet", "3Y/B", ",3Y,", "24"},
    });
    return table;
}

std::vector<std::string> SlotLines(const GrantedCredits& credits) {
    std::vector<std::string> lines;
    for (const GrantedSlot& slot : credits.Slots()) {
        lines.push_back(GrantedSlotLine(slot));
    }
    return lines;
}

std::string Field(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value);
}

TEST(GrantedCreditsImport, EachCreditNameGrantsItsSlot) {
    struct Case {
        std::string record;
        std::vector<std::string> slots;
    };
    const std::string japan20Cw = Field("DXCC", "339") + Field("BAND", "20m") + Field("MODE", "CW");
    using Lines = std::vector<std::string>;
    const std::vector<Case> cases = {
        {japan20Cw + Field("CREDIT_GRANTED", "DXCC"), Lines{"Mixed,Japan"}},
        {japan20Cw + Field("CREDIT_GRANTED", "dxcc_mixed:card&lotw"), Lines{"Mixed,Japan"}},
        {japan20Cw + Field("CREDIT_GRANTED", "DXCC_BAND:LOTW,DXCC_MODE"),
         Lines{"CW,Japan", "20M,Japan"}},
        {japan20Cw + Field("CREDIT_GRANTED", "DXCC_40m,DXCC_70CM"),
         Lines{"40M,Japan", "70CM,Japan"}},
        {japan20Cw + Field("CREDIT_GRANTED", "DXCC_PHONE,DXCC_DIGITAL,DXCC_SAT"),
         Lines{"PHONE,Japan", "RTTY,Japan", "SAT,Japan"}},
        {japan20Cw + Field("CREDIT_GRANTED", "DXCC_RTTY, DXCC_CW"),
         Lines{"CW,Japan", "RTTY,Japan"}},
        // Band from the frequency, mode by the import's groups, entity from the call.
        {Field("call", "3y0j") + Field("FREQ", "14.074") + Field("MODE", "SSB") +
             Field("CREDIT_GRANTED", "DXCC_BAND,DXCC_MODE"),
         Lines{"PHONE,Bouvet", "20M,Bouvet"}},
        {Field("DXCC", "24") + Field("BAND", "20M") + Field("MODE", "FT8") +
             Field("CREDIT_GRANTED", "DXCC_MODE"),
         Lines{"RTTY,Bouvet"}},
        // Other awards' credits are no concern of ours.
        {japan20Cw + Field("CREDIT_GRANTED", "WAS,IOTA:CARD"), Lines{}},
        {japan20Cw + Field("CREDIT_SUBMITTED", "DXCC"), Lines{}},
    };
    for (const Case& c : cases) {
        GrantedCredits credits;
        RecordCredits granted = GrantRecordCredits(c.record, Table(), credits);
        EXPECT_EQ(SlotLines(credits), c.slots) << c.record;
        EXPECT_EQ(granted.unplaced, 0u) << c.record;
        EXPECT_TRUE(granted.unknown.empty()) << c.record;
    }
}

TEST(GrantedCreditsImport, UnknownAndUnplaceableCreditsAreCountedNotGuessed) {
    GrantedCredits credits;
    RecordCredits unknown = GrantRecordCredits(
        Field("DXCC", "339") + Field("BAND", "60M") + Field("MODE", "CW") +
            Field("CREDIT_GRANTED", "DXCC_BAND,DXCC_QRP,dxcc_qrp:card,DXCC_MIXED"),
        Table(), credits);
    EXPECT_EQ(SlotLines(credits), (std::vector<std::string>{"Mixed,Japan"}));
    EXPECT_EQ(unknown.unplaced, 1u);  // 60 m is no award band
    EXPECT_EQ(unknown.unknown, (std::map<std::string, size_t>{{"DXCC_QRP", 2}}));

    RecordCredits noEntity = GrantRecordCredits(
        Field("CALL", "ZZ9ZZ") + Field("BAND", "20M") + Field("CREDIT_GRANTED", "DXCC,DXCC_MODE"),
        Table(), credits);
    EXPECT_EQ(noEntity.unplaced, 2u);
    EXPECT_EQ(credits.Count(), 1u);
}

TEST(GrantedCreditsImport, ReadsAFileByAdifFieldRules) {
    test::TempFolder folder;
    // A length of "03" is whole decimal 3; "<" inside a value opens no tag.
    auto source = folder.Write(
        "credits.adi", "Credit report\r\n<ADIF_VER:5>3.1.4<EOH>\r\n" + Field("CALL", "JA1<X>") +
                           "<DXCC:03>339" + Field("BAND", "15M") + Field("MODE", "SSB") +
                           Field("CREDIT_GRANTED", "DXCC_BAND,DXCC") + "<EOR>\r\n" +
                           Field("CALL", "JA2") + Field("DXCC", "339") + Field("BAND", "15M") +
                           "<CREDIT_GRANTED:9:S>DXCC_FOOD<EOR>\r\n" + Field("CALL", "JA3") +
                           "<EOR>\r\n");
    GrantedImport import = ImportGrantedCredits(source, Table());
    EXPECT_EQ(SlotLines(import.credits), (std::vector<std::string>{"Mixed,Japan", "15M,Japan"}));
    EXPECT_EQ(import.records, 3u);
    EXPECT_EQ(import.recordsWithCredits, 1u);
    EXPECT_EQ(GrantedImportReport(import),
              "2 granted slots from 1 of 3 records.\nUnknown credits, not counted: DXCC_FOOD (1)");
}

TEST(GrantedCreditsImport, Logger32LogGivesTheCreditsItCarries) {
    const auto source = test::RealDataFolder() / "logger32-4.0_k0xm_ham2k-samples.adi";
    if (!std::filesystem::exists(source)) {
        GTEST_SKIP() << source << " is not here";
    }
    EntityLoadResult entities = LoadEntityTable(test::SourceDataFolder());
    ASSERT_TRUE(entities.Succeeded());
    GrantedImport import = ImportGrantedCredits(source, entities.table);
    // Counted from the log by hand: five records carry CREDIT_GRANTED, three DXCC credits each.
    EXPECT_EQ(import.records, 1015u);
    EXPECT_EQ(import.recordsWithCredits, 5u);
    EXPECT_EQ(import.unplaced, 0u);
    EXPECT_TRUE(import.unknown.empty());
    EXPECT_EQ(
        SlotLines(import.credits),
        (std::vector<std::string>{
            "Mixed,Bouvet", "CW,Bouvet", "30M,Bouvet", "Mixed,Crozet Island", "CW,Crozet Island",
            "20M,Crozet Island", "Mixed,Laos", "PHONE,Laos", "15M,Laos", "Mixed,Swains Island",
            "CW,Swains Island", "30M,Swains Island", "Mixed,Yemen", "RTTY,Yemen", "12M,Yemen"}));
}

}  // namespace
}  // namespace quillmark
