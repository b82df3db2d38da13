/*
 * Feeds ADIF text with CREDIT_GRANTED fields to the granted-credit import and checks which slots
 * come out, a slot being an award column paired with an entity. Single records go through
 * GrantRecordCredits, which adds to a GrantedCredits object the caller owns; whole files go
 * through ImportGrantedCredits, which also counts records and collects what was passed over.
 * Results are compared as text lines, in the order Slots() gives them. One test runs the QSO
 * import over the same log as well and holds the award grid's claims against the granted slots,
 * and the last one reads a real log with the real entity table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_import.h"
#include "adif/adif_reader.h"
#include "award/award_grid.h"
#include "award/granted_credits_import.h"
#include "entities/entity_load.h"
#include "support/sheet_fixtures.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// Built on the first call and shared from then on. It stays this small on purpose of the failure
// cases: code 999 and call ZZ9ZZ must find nothing here. Records reach an entity by the code in
// the last string, or by a call matching the prefixes between commas, as JA1ABC does for Japan.
const EntityTable& Table() {
    static const EntityTable table({
        {"Japan", "JA", ",JA,", "339"},
        {"Bouvet", "3Y/B", ",3Y,", "24"},
    });
    return table;
}

// Keeps the order of Slots(), which is by entity and then by award column, with Mixed before modes
// and modes before bands. Expected lists must follow that order, not the order in which a
// CREDIT_GRANTED field names its credits.
std::vector<std::string> SlotLines(const GrantedCredits& credits) {
    std::vector<std::string> lines;
    for (const GrantedSlot& slot : credits.Slots()) {
        lines.push_back(GrantedSlotLine(slot));
    }
    return lines;
}

// The length is taken from the value itself, so a value may be empty, blank or hold "<" and the
// field is still well formed: Field("BAND", "20m") gives "<BAND:3>20m". Tests that need a type
// letter or an odd length spell the tag out by hand.
std::string Field(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value);
}

TEST(GrantedCreditsImport, EachCreditNameGrantsItsSlot) {
    struct Case {
        std::string record;
        std::vector<std::string> slots;
    };
    // The common start of most cases: a 20 m CW contact with Japan. DXCC_BAND and DXCC_MODE take
    // their slot from these fields, whereas DXCC_40m or DXCC_PHONE name the slot themselves and so
    // grant 40M or PHONE despite the 20 m CW contact.
    const std::string japan20Cw = Field("DXCC", "339") + Field("BAND", "20m") + Field("MODE", "CW");
    using Lines = std::vector<std::string>;
    // Credit names match in any case, a space after the comma is allowed, and what follows a
    // colon, such as "card&lotw", does not change the slot. DXCC_DIGITAL and DXCC_RTTY both end in
    // the RTTY column, and so does a DXCC_MODE credit on FT8.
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
        // Code "0" is no code: the call names the entity.
        {Field("DXCC", "0") + Field("CALL", "JA1ABC") + Field("BAND", "20M") +
             Field("CREDIT_GRANTED", "DXCC"),
         Lines{"Mixed,Japan"}},
        // Modes and bands by the QSO import's rules: any case, USB, typed tags, a frequency
        // without decimal point.
        {Field("DXCC", "339") + Field("FREQ", "14") + Field("MODE", "usb") +
             Field("CREDIT_GRANTED", "DXCC_BAND,DXCC_MODE"),
         Lines{"PHONE,Japan", "20M,Japan"}},
        {"<DXCC:3:N>339" + Field("BAND", "40M") + "<MODE:2:S>CW" +
             Field("CREDIT_GRANTED", "DXCC_MODE"),
         Lines{"CW,Japan"}},
        // Other awards' credits are no concern of ours.
        {japan20Cw + Field("CREDIT_GRANTED", "WAS,IOTA:CARD"), Lines{}},
        {japan20Cw + Field("CREDIT_SUBMITTED", "DXCC"), Lines{}},
    };
    for (const Case& c : cases) {
        // GrantRecordCredits adds to the object it is given, so a fresh one per case keeps earlier
        // slots out of the comparison.
        GrantedCredits credits;
        RecordCredits granted = GrantRecordCredits(c.record, Table(), credits);
        EXPECT_EQ(SlotLines(credits), c.slots) << c.record;
        // Holds for the cases that grant nothing too: WAS and IOTA credits must be ignored
        // silently, neither counted as unplaced nor listed as unknown.
        EXPECT_EQ(granted.unplaced, 0u) << c.record;
        EXPECT_TRUE(granted.unknown.empty()) << c.record;
    }
}

TEST(GrantedCreditsImport, UnknownAndUnplaceableCreditsAreCountedNotGuessed) {
    GrantedCredits credits;
    // Four credits with three outcomes. DXCC_BAND cannot be placed on 60 m, DXCC_QRP is unknown in
    // both spellings, and DXCC_MIXED is granted because it needs no band.
    RecordCredits unknown = GrantRecordCredits(
        Field("DXCC", "339") + Field("BAND", "60M") + Field("MODE", "CW") +
            Field("CREDIT_GRANTED", "DXCC_BAND,DXCC_QRP,dxcc_qrp:card,DXCC_MIXED"),
        Table(), credits);
    EXPECT_EQ(SlotLines(credits), (std::vector<std::string>{"Mixed,Japan"}));
    EXPECT_EQ(unknown.unplaced, 1u);  // 60 m is no award band
    // Both spellings are counted under the upper-case name, and the ":card" part is dropped, hence
    // one entry with count 2.
    EXPECT_EQ(unknown.unknown, (std::map<std::string, size_t>{{"DXCC_QRP", 2}}));

    // Without an entity each of the two credits is unplaced, although the band is a good one. The
    // credits object still holds Japan's Mixed slot from the first record, so a count of 1 below
    // means that nothing was added.
    RecordCredits noEntity = GrantRecordCredits(
        Field("CALL", "ZZ9ZZ") + Field("BAND", "20M") + Field("CREDIT_GRANTED", "DXCC,DXCC_MODE"),
        Table(), credits);
    EXPECT_EQ(noEntity.unplaced, 2u);
    EXPECT_EQ(credits.Count(), 1u);

    // A mode credit needs a mode: none, or a blank one, grants nothing.
    for (std::string mode : {std::string(), Field("MODE", ""), Field("MODE", "  ")}) {
        // The three variants leave the field out, give it length 0, and fill it with two spaces.
        // The record has a known entity and band, so the missing mode is the sole reason the
        // credit is not placed.
        RecordCredits noMode = GrantRecordCredits(Field("DXCC", "24") + Field("BAND", "20M") +
                                                      mode + Field("CREDIT_GRANTED", "DXCC_MODE"),
                                                  Table(), credits);
        EXPECT_EQ(noMode.granted, 0u) << mode;
        EXPECT_EQ(noMode.unplaced, 1u) << mode;
    }
    // A code the table lacks places nothing, whatever the call says.
    RecordCredits unknownCode = GrantRecordCredits(
        Field("DXCC", "999") + Field("CALL", "JA1ABC") + Field("CREDIT_GRANTED", "DXCC"), Table(),
        credits);
    // This differs from code "0", which lets the call decide: JA1ABC alone would give Japan, but a
    // code that is present and not in the table is not overruled by it.
    EXPECT_EQ(unknownCode.unplaced, 1u);
    EXPECT_EQ(credits.Count(), 1u);
}

// Records are cut by ADIF's rule, not by lines: several on one line, the first on the header's
// line, one spread over lines, a "<EOR>" inside a value that ends nothing.
TEST(GrantedCreditsImport, ReadsEveryRecordWhereverTheLinesEnd) {
    test::TempFolder folder;
    const std::string japan = Field("DXCC", "339") + Field("BAND", "20M");
    const std::string bouvet = Field("DXCC", "24") + Field("BAND", "30M");
    // In order: Japan on CW, Bouvet without a mode, Japan on FT8, Bouvet spread over three lines
    // with "<EOR>" as its comment, and Japan without any credit. The end tags come in both cases,
    // "<eor>" and "<EOR>".
    auto source = folder.Write(
        "credits.adi", "report\n<ADIF_VER:5>3.1.4<EOH>" + japan + Field("MODE", "CW") +
                           Field("CREDIT_GRANTED", "DXCC_MODE") + "<eor>" + bouvet +
                           Field("CREDIT_GRANTED", "DXCC_MODE") + "<EOR>" + japan +
                           Field("MODE", "FT8") + Field("CREDIT_GRANTED", "DXCC_BAND") + "<EOR>\n" +
                           bouvet + "\n" + Field("COMMENT", "<EOR>") + "\n" +
                           Field("CREDIT_GRANTED", "DXCC") + "<EOR>\n" + japan + "<EOR>\n");
    GrantedImport import = ImportGrantedCredits(source, Table());
    EXPECT_EQ(import.records, 5u);
    // Counts records that granted something: the first, third and fourth. The second carries a
    // credit that cannot be placed and the fifth carries none, so both count in records alone.
    EXPECT_EQ(import.recordsWithCredits, 3u);
    // Bouvet's DXCC_MODE has no mode: it grants nothing, not the next record's FT8.
    EXPECT_EQ(import.unplaced, 1u);
    // The 20M slot comes from the third record, whose DXCC_BAND credit uses the band and leaves
    // the FT8 mode unused, so no RTTY slot appears.
    EXPECT_EQ(SlotLines(import.credits),
              (std::vector<std::string>{"Mixed,Bouvet", "CW,Japan", "20M,Japan"}));
    EXPECT_EQ(GrantedImportReport(import),
              "3 granted slots from 3 of 5 records.\n1 credits were passed over: their record "
              "names no known entity, or no band or mode an award has.");
}

TEST(GrantedCreditsImport, ARecordOverOneMebibyteIsNamedInTheReport) {
    test::TempFolder folder;
    const std::string granted = Field("DXCC", "339") + Field("CREDIT_GRANTED", "DXCC");
    // The comment value alone is kMaxRecordBytes long, so with its other fields the second record
    // must exceed the limit. A normal record stands on either side, to show that reading goes on
    // after the long one.
    auto source = folder.Write(
        "credits.adi", "<EOH>\n" + granted + "<EOR>\n\n" + granted +
                           Field("COMMENT", std::string(kMaxRecordBytes, 'x')) + "<EOR>\n" +
                           Field("DXCC", "24") + Field("CREDIT_GRANTED", "DXCC") + "<EOR>\n");
    GrantedImport import = ImportGrantedCredits(source, Table());
    EXPECT_EQ(import.records, 3u);
    ASSERT_EQ(import.overlong.size(), 1u);
    EXPECT_EQ(import.overlong[0].record, 2u);
    EXPECT_EQ(import.overlong[0].line, 4u);
    // Japan's slot comes from the first record, as the long one with the same credit is passed
    // over. Bouvet's shows that the record after it was found.
    EXPECT_EQ(SlotLines(import.credits), (std::vector<std::string>{"Mixed,Bouvet", "Mixed,Japan"}));
    EXPECT_EQ(GrantedImportReport(import),
              "2 granted slots from 2 of 3 records.\n1 records longer than 1 MiB were passed "
              "over: record 2 (line 4).");
}

// One log, imported as QSOs and as granted credits, grants exactly the slots its QSOs claim:
// the two imports read band, mode and entity by the same rules, with tags typed or not.
TEST(GrantedCreditsImport, ALogsCreditsMeetItsQsosInTheGrid) {
    // These three credits ask for the Mixed, band and mode slots of a contact, which is what its
    // QSO claims in the grid. Every record below carries them, so the two sets of slots should be
    // equal.
    const std::string credits = Field("CREDIT_GRANTED", "DXCC,DXCC_BAND,DXCC_MODE");
    const std::string date = Field("QSO_DATE", "20200519");
    // The records vary how a value is written: "20m" in lower case, "cw " with a trailing blank, a
    // frequency in place of a band, "14" without a decimal point, and tags with a type letter.
    const std::pair<const char*, std::string> logs[] = {
        {"untyped", date + Field("CALL", "JA1ABC") + Field("BAND", "20m") + Field("MODE", "SSB") +
                        Field("DXCC", "339") + credits + "<EOR>\n" + date + Field("CALL", "3Y0J") +
                        Field("FREQ", "10.136") + Field("MODE", "cw ") + Field("DXCC", "24") +
                        credits + "<EOR>\n" + date + Field("CALL", "JA2ABC") + Field("FREQ", "14") +
                        Field("MODE", "FT8") + Field("DXCC", "339") + credits + "<EOR>\n"},
        {"typed", date + "<CALL:6:S>JA1ABC<BAND:3:E>20m<MODE:2:E>CW<DXCC:3:N>339" + credits +
                      "<EOR>\n" + date + "<CALL:4:S>3Y0J<FREQ:6:N>10.136<MODE:3:E>USB<DXCC:2:N>24" +
                      credits + "<EOR>\n"},
    };
    // Both imports get this same table, so a difference between their slots cannot come from
    // different entity data.
    EntityTable entities = Table();
    const CountryList countries = {"?????", "Bouvet", "Japan"};
    for (const auto& [what, log] : logs) {
        test::TempFolder program;
        test::TempFolder work;
        auto source = work.Write("log.adi", "<EOH>\n" + log);
        QsoGroups groups;
        ImportResult imported = RunAdifImport(program.path(), source.string(), groups, entities);
        // If the QSO import stopped early or rejected a record, the grid would lack claims and the
        // comparison below would say nothing about the rules, so the test ends here.
        ASSERT_EQ(imported.outcome, ImportOutcome::Completed) << what << imported.message;
        ASSERT_EQ(imported.rejected, 0u) << what;
        GrantedImport granted = ImportGrantedCredits(source, entities);
        EXPECT_EQ(granted.unplaced, 0u) << what;

        const SheetRowList rows = BuildSheetRows(groups.single, groups.multiple);
        // Every row is marked as claiming, and the date is fixed so that the result does not
        // depend on the day the test runs.
        AwardGrid grid = BuildAwardGrid(rows, std::vector<bool>(rows.size(), true), countries,
                                        test::kFixedToday);
        size_t claimed = 0;
        for (const AwardGridRow& row : grid.rows) {
            for (size_t column = 0; column < kAwardColumnCount; ++column) {
                if (row.counts[column] > 0) {
                    ++claimed;
                    EXPECT_EQ(StateOf(row, column, granted.credits), SlotState::Granted)
                        << what << ": " << row.entity << " " << AwardColumnName(column);
                }
            }
        }
        // The loop shows that each claimed slot is granted; equal counts then rule out granted
        // slots nobody claimed. The untyped log gives 7: Mixed, PHONE, RTTY and 20M for Japan, and
        // Mixed, CW and 30M for Bouvet.
        EXPECT_EQ(claimed, granted.credits.Count()) << what;
    }
}

// The file uses CRLF line ends, has text before the header's first tag, and mixes tags with and
// without a type letter.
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
    // The second record names just the unknown DXCC_FOOD and the third has no credit field, so
    // neither counts as a record with credits.
    EXPECT_EQ(import.recordsWithCredits, 1u);
    EXPECT_EQ(GrantedImportReport(import),
              "2 granted slots from 1 of 3 records.\nUnknown credits, not counted: DXCC_FOOD (1)");
}

TEST(GrantedCreditsImport, Logger32LogGivesTheCreditsItCarries) {
    const auto source = test::RealDataFolder() / "logger32-4.0_k0xm_ham2k-samples.adi";
    EntityLoadResult entities = LoadEntityTable(test::SourceDataFolder());
    // Without the table no entity could be found, and the counts below would fail for the wrong
    // reason.
    ASSERT_TRUE(entities.Succeeded());
    GrantedImport import = ImportGrantedCredits(source, entities.table);
    // Counted from the log by hand: five records carry CREDIT_GRANTED, three DXCC credits each.
    EXPECT_EQ(import.records, 1015u);
    EXPECT_EQ(import.recordsWithCredits, 5u);
    EXPECT_EQ(import.unplaced, 0u);
    EXPECT_TRUE(import.unknown.empty());
    // Five records with three credits each give 15 slots, so no two records share a slot. Each
    // entity shows its Mixed, mode and band slot in column order.
    EXPECT_EQ(
        SlotLines(import.credits),
        (std::vector<std::string>{
            "Mixed,Bouvet", "CW,Bouvet", "30M,Bouvet", "Mixed,Crozet Island", "CW,Crozet Island",
            "20M,Crozet Island", "Mixed,Laos", "PHONE,Laos", "15M,Laos", "Mixed,Swains Island",
            "CW,Swains Island", "30M,Swains Island", "Mixed,Yemen", "RTTY,Yemen", "12M,Yemen"}));
}

}  // namespace
}  // namespace quillmark
