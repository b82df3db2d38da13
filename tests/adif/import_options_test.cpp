#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_import.h"
#include "adif/qso_key_set.h"
#include "adif/record_fields.h"
#include "adif/record_selection.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// The United States by code and prefixes, Germany likewise, and an entity cty.dat lists but
// the code table does not.
EntityTable Entities() {
    std::vector<EntityRecord> records(3);
    records[0] = {"United States of America", "K", ",K,W,N,", "291"};
    records[1] = {"Fed. Rep. of Germany", "DL", ",DL,DA,", "230"};
    records[2] = {"Contest only", "X9", ",X9,", ""};
    return EntityTable(std::move(records));
}

std::string RecordOf(std::string_view call, std::string_view rest) {
    return "<QSO_DATE:8>20200519<CALL:" + std::to_string(call.size()) + ">" + std::string(call) +
           "<BAND:3>20M<MODE:2>CW" + std::string(rest) + "<EOR>";
}

TEST(EntityFromCall, ARecordWithoutACodeTakesTheEntityOfItsCall) {
    struct Case {
        std::string record;
        const char* entity;  // nullptr: rejected as having no DXCC field
        bool acceptedWithoutOption;
    };
    const Case cases[] = {
        {RecordOf("K1ABC", ""), "United States of America", false},
        {RecordOf("dl1abc", "<DXCC:0>"), "Fed. Rep. of Germany", false},
        {RecordOf("DL1ABC", "<dxcc:1>0"), "Fed. Rep. of Germany", false},
        {RecordOf("DL/K1ABC", ""), "Fed. Rep. of Germany", false},
        {RecordOf("K1ABC/P", ""), "United States of America", false},
        // A code keeps its entity, also when the call says otherwise; the field is read by
        // ADIF's rule, type and all (the one-digit rule takes ":N>" for the code).
        {RecordOf("DL1ABC", "<DXCC:3:N>291"), "United States of America", true},
        {RecordOf("DL1ABC", "<Dxcc:3>503"), "503", true},
        {RecordOf("Q1XYZ", ""), nullptr, false},
        {RecordOf("X9ABC", ""), nullptr, false},
    };
    EntityTable entities = Entities();
    for (const Case& test : cases) {
        AdifRecordResult read = ReadAdifRecord(test.record, entities, MissingCode::FromCall);
        if (test.entity == nullptr) {
            EXPECT_FALSE(read.accepted) << test.record;
            EXPECT_EQ(read.label, kNoDxccLabel) << test.record;
        } else {
            ASSERT_TRUE(read.accepted) << test.record;
            EXPECT_EQ(TrimBlanks(read.line.substr(36)), test.entity) << test.record;
        }
        EXPECT_EQ(ReadAdifRecord(test.record, entities).accepted, test.acceptedWithoutOption)
            << test.record;
    }
}

TEST(EntityFromCall, ShipsAndAircraftAreRejectedAsCountingForNoEntity) {
    const EntityTable entities = Entities();
    for (const char* call : {"K1ABC/MM", "dl1abc/am", "K1ABC/MM/QRP"}) {
        const AdifRecordResult read =
            ReadAdifRecord(RecordOf(call, ""), entities, MissingCode::FromCall);
        EXPECT_FALSE(read.accepted) << call;
        EXPECT_EQ(read.label, kNoEntityCallLabel) << call;
        // Without the option the record has no code: the described reason stays.
        EXPECT_EQ(ReadAdifRecord(RecordOf(call, ""), entities).label, kNoDxccLabel) << call;
    }
}

// A code in the log does not place a ship or an aircraft in an entity either.
TEST(EntityFromCall, ShipsAndAircraftWithACodeAreRejectedAsCountingForNoEntity) {
    const EntityTable entities = Entities();
    struct Case {
        const char* call;
        const char* code;
        bool rejected;
    } cases[] = {
        {"W1AW/MM", "<DXCC:3>291", true},   {"G4ABC/AM", "<DXCC:3>223", true},
        {"w1aw/mm", "<DXCC:3>291", true},   {"W1AW/MM/QRP", "<DXCC:3:N>291", true},
        {"W1AW/M", "<DXCC:3>291", false},    // mobile on land
        {"W1AW/AM1", "<DXCC:3>291", false},  // no ship's or aircraft's suffix
        {"MM0ABC", "<DXCC:3>279", false},    // a Scottish call, not a ship
    };
    for (const Case& c : cases) {
        for (const MissingCode missing : {MissingCode::Reject, MissingCode::FromCall}) {
            const AdifRecordResult read =
                ReadAdifRecord(RecordOf(c.call, c.code), entities, missing);
            EXPECT_EQ(read.accepted, !c.rejected) << c.call;
            if (c.rejected) {
                EXPECT_EQ(read.label, kNoEntityCallLabel) << c.call;
            }
        }
    }
}

TEST(RecordSelection, CardsReceivedAndDxccCreditsGranted) {
    struct Case {
        const char* fields;
        LeftOutReason cardsOnly;   // with cards received only
        LeftOutReason notGranted;  // with not granted
        LeftOutReason both;
    };
    using enum LeftOutReason;
    const Case cases[] = {
        {"<QSL_RCVD:1>Y", None, None, None},
        {"<qsl_rcvd:1>v", None, None, None},
        {"<QSL_RCVD:1>N", NoCardReceived, None, NoCardReceived},
        {"<QSL_RCVD:2>YY", NoCardReceived, None, NoCardReceived},
        {"", NoCardReceived, None, NoCardReceived},
        // A value longer than nine characters, as loggers write it.
        {"<QSL_RCVD:1>Y<CREDIT_GRANTED:32>DXCC_CW,DXCC_MIXED,DXCC_20m:CARD", None, CreditGranted,
         CreditGranted},
        {"<Credit_Granted:9:S>dxcc:card", NoCardReceived, CreditGranted, NoCardReceived},
        {"<QSL_RCVD:1>Y<CREDIT_GRANTED:21>WAS:LOTW, DXCC_BAND:CARD", None, CreditGranted,
         CreditGranted},
        {"<QSL_RCVD:1>Y<CREDIT_GRANTED:15>WAS,DXCCX,IOTA", None, None, None},
        {"<QSL_RCVD:1>Y<CREDIT_SUBMITTED:4>DXCC", None, None, None},
        // A LoTW confirmation is no card: LOTW_QSL_RCVD, or QSL_RCVD beside APP_LoTW_ fields.
        {"<LOTW_QSL_RCVD:1>Y", LotwConfirmed, None, LotwConfirmed},
        {"<QSL_RCVD:1>N<lotw_qsl_rcvd:1>v", LotwConfirmed, None, LotwConfirmed},
        {"<QSL_RCVD:1>Y<LOTW_QSL_RCVD:1>Y", None, None, None},
        {"<QSL_RCVD:1>N<LOTW_QSL_RCVD:1>N", NoCardReceived, None, NoCardReceived},
        {"<APP_LoTW_MODEGROUP:4>DATA<QSL_RCVD:1>Y", LotwConfirmed, None, LotwConfirmed},
        {"<APP_LoTW_MODEGROUP:4>DATA<QSL_RCVD:1>N", NoCardReceived, None, NoCardReceived},
        {"<APP_LoTW_2xQSL:1>Y<QSL_RCVD:1>Y<CREDIT_GRANTED:4>DXCC", LotwConfirmed, CreditGranted,
         LotwConfirmed},
    };
    for (const Case& test : cases) {
        // The fields are views into the record text, which must outlive them.
        const std::string record = RecordOf("K1ABC", test.fields);
        RecordFields fields = ReadRecordFields(record);
        EXPECT_EQ(SelectRecord(fields, false, {}), None) << test.fields;
        EXPECT_EQ(SelectRecord(fields, false, {.qslReceived = true}), test.cardsOnly)
            << test.fields;
        EXPECT_EQ(SelectRecord(fields, false, {.notGranted = true}), test.notGranted)
            << test.fields;
        EXPECT_EQ(SelectRecord(fields, false, {.qslReceived = true, .notGranted = true}), test.both)
            << test.fields;
    }
}

TEST(RecordSelection, InALotwReportQslReceivedIsNoCard) {
    using enum LeftOutReason;
    const ImportOptions cards{.qslReceived = true};
    EXPECT_EQ(SelectRecord(ReadRecordFields("<QSL_RCVD:1>Y"), true, cards), LotwConfirmed);
    EXPECT_EQ(SelectRecord(ReadRecordFields("<QSL_RCVD:1>N"), true, cards), NoCardReceived);
    EXPECT_EQ(SelectRecord(ReadRecordFields("<QSL_RCVD:1>Y"), false, cards), None);

    EXPECT_TRUE(IsLotwReportHeader("ARRL Logbook of the World Status Report\r\n<EOH>"));
    EXPECT_TRUE(IsLotwReportHeader("<ADIF_VER:5>3.1.0<programid:4>LoTW<EOH>"));
    EXPECT_TRUE(IsLotwReportHeader("<PROGRAMID:6> lotw <EOH>"));
    EXPECT_FALSE(IsLotwReportHeader("<PROGRAMID:6>Log4OM<EOH>"));
    EXPECT_FALSE(IsLotwReportHeader("<COMMENT:6>LoTW u<EOH>"));
    EXPECT_FALSE(IsLotwReportHeader(""));
}

// The LoTW option goes before the others: a card LoTW confirms too needs no sending.
TEST(RecordSelection, LeavingOutLotwConfirmedGoesFirstAndKeepsCardsLotwLacks) {
    using enum LeftOutReason;
    struct Case {
        const char* fields;
        bool lotwReport;
        LeftOutReason alone;
        LeftOutReason withCards;
    };
    const Case cases[] = {
        {"<QSL_RCVD:1>Y<LOTW_QSL_RCVD:1>Y", false, ClaimOnline, ClaimOnline},
        {"<QSL_RCVD:1>Y<LOTW_QSL_RCVD:1>v", false, ClaimOnline, ClaimOnline},
        {"<QSL_RCVD:1>Y<LOTW_QSL_RCVD:1>N", false, None, None},
        {"<QSL_RCVD:1>N<LOTW_QSL_RCVD:1>Y", false, ClaimOnline, ClaimOnline},
        {"<QSL_RCVD:1>N", false, None, NoCardReceived},
        {"<QSL_RCVD:1>Y", true, ClaimOnline, ClaimOnline},
        {"<QSL_RCVD:1>N", true, None, NoCardReceived},
        {"<QSL_RCVD:1>Y<APP_LOTW_MODEGROUP:2>CW", false, ClaimOnline, ClaimOnline},
    };
    for (const Case& test : cases) {
        const RecordFields fields = ReadRecordFields(test.fields);
        EXPECT_EQ(SelectRecord(fields, test.lotwReport, {.notLotwConfirmed = true}), test.alone)
            << test.fields;
        EXPECT_EQ(
            SelectRecord(fields, test.lotwReport, {.qslReceived = true, .notLotwConfirmed = true}),
            test.withCards)
            << test.fields;
    }
}

TEST(QsoKeySet, KeysAreBandModeDateAndCallInAnyLetterCase) {
    QsoGroups groups;
    groups.single.Append(" 20M CW    20-05-19 K1ABC           United States of America");
    groups.multiple.Append(" 40M PHONE 20-05-19 DL1ABC          Germany");
    QsoKeySet keys(groups);
    EXPECT_FALSE(keys.Insert(" 20M CW    20-05-19 k1abc           another entity"));
    EXPECT_FALSE(keys.Insert(" 40M PHONE 20-05-19 DL1ABC          "));
    EXPECT_TRUE(keys.Insert(" 40M CW    20-05-19 DL1ABC          Germany"));
    EXPECT_FALSE(keys.Insert(" 40M CW    20-05-19 DL1ABC          Germany"));
    EXPECT_TRUE(keys.Insert(" 20M CW    20-05-20 K1ABC"));
    EXPECT_TRUE(keys.Insert(" 20M CW    20-05-19 K1ABCD          United States of America"));
    // Many keys: the table grows and still finds every one.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            EXPECT_EQ(keys.Insert(" 20M CW    20-05-19 Q" + std::to_string(i)), round == 0) << i;
        }
    }
}

class ImportOptionsRun : public ::testing::Test {
  protected:
    ImportResult Run(const std::string& records, const ImportOptions& options) {
        auto source = logs.Write("log.adi", "<EOH>\r\n" + records);
        return RunAdifImport(program.path(), source.string(), groups, entities, {}, options);
    }

    test::TempFolder program;
    test::TempFolder logs;
    QsoGroups groups;
    EntityTable entities = Entities();
};

TEST_F(ImportOptionsRun, EachOptionCountsWhatItLeavesOutAndTheReportSaysSo) {
    groups.multiple.Append(" 20M CW    20-05-19 K1OLD           United States of America");
    std::string records = RecordOf("K1OLD", "<QSL_RCVD:1>Y<DXCC:3>291") + "\r\n" +
                          RecordOf("K1NEW", "<QSL_RCVD:1>Y") + "\r\n" +
                          RecordOf("k1new", "<QSL_RCVD:1>V<DXCC:3>291") + "\r\n" +
                          RecordOf("K1NOQ", "<QSL_RCVD:1>N<DXCC:3>291") + "\r\n" +
                          RecordOf("K1GOT", "<QSL_RCVD:1>Y<CREDIT_GRANTED:10>DXCC:LOTW") + "\r\n" +
                          RecordOf("Q1XYZ", "<QSL_RCVD:1>Y") + "\r\n";
    ImportResult result = Run(records, {true, true, true, true});
    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << result.message;
    EXPECT_EQ(result.added, 1u);
    EXPECT_EQ(result.duplicates, 2u);
    EXPECT_EQ(result.noCardReceived, 1u);
    EXPECT_EQ(result.creditGranted, 1u);
    EXPECT_EQ(result.rejections, (std::vector<RejectionCount>{{kNoDxccLabel, 1}}));
    std::string base = (logs / "log").string();
    EXPECT_EQ(result.message,
              "1 records were added to the list.\n"
              "1 records with errors were saved in " +
                  base +
                  "_bad.txt file\n"
                  "2 records were already in the lists.\n"
                  "1 records without a received card were left out.\n"
                  "1 records with a granted DXCC credit were left out.");
    // Only the record with an error goes to the bad-records file.
    EXPECT_EQ(logs.Read("log_bad.txt"),
              "No DXCC field: \r\n" + RecordOf("Q1XYZ", "<QSL_RCVD:1>Y") + "\r\n");
    EXPECT_EQ(program.Read("qsl_1.tnv"),
              " 20M CW    20-05-19 K1NEW           "
              "United States of America" +
                  std::string(38, ' ') + "\r\n");
}

TEST_F(ImportOptionsRun, LotwConfirmationsAreLeftOutWithTheirOwnLine) {
    auto source = logs.Write(
        "lotw.adi", "ARRL Logbook of the World Status Report\r\n<PROGRAMID:4>LoTW\r\n<eoh>\r\n" +
                        RecordOf("K1ONE", "<QSL_RCVD:1>Y<DXCC:3>291") + "\r\n" +
                        RecordOf("K1TWO", "<QSL_RCVD:1>N<DXCC:3>291") + "\r\n");
    ImportResult result =
        RunAdifImport(program.path(), source.string(), groups, entities, {}, {.qslReceived = true});
    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << result.message;
    EXPECT_EQ(result.added, 0u);
    EXPECT_EQ(result.lotwConfirmed, 1u);
    EXPECT_EQ(result.noCardReceived, 1u);
    EXPECT_EQ(result.message,
              "0 records were added to the list.\n"
              "1 records without a received card were left out.\n"
              "1 records confirmed through LoTW, not by card, were left out.");

    // Another logger's log: QSL_RCVD is a card, LOTW_QSL_RCVD alone is not.
    ImportResult other = Run(RecordOf("K1ONE", "<QSL_RCVD:1>Y<DXCC:3>291") + "\r\n" +
                                 RecordOf("K1TWO", "<LOTW_QSL_RCVD:1>Y<DXCC:3>291") + "\r\n",
                             {.qslReceived = true});
    EXPECT_EQ(other.added, 1u);
    EXPECT_EQ(other.lotwConfirmed, 1u);
    EXPECT_EQ(other.noCardReceived, 0u);
}

// The duplicate set starts with room for 32,768 keys: a log past that makes it grow, and the
// keys moved on growing must still be found.
TEST_F(ImportOptionsRun, ALogPastTheKeySetsFirstSizeIsFoundWholeOnTheSecondImport) {
    std::string records;
    for (int i = 0; i < 40000; ++i) {
        records += RecordOf("Q" + std::to_string(i), "<DXCC:3>291") + "\n";
    }
    const ImportOptions skip{.skipDuplicates = true};
    ImportResult first = Run(records, skip);
    ASSERT_EQ(first.outcome, ImportOutcome::Completed) << first.message;
    EXPECT_EQ(first.added, 40000u);
    EXPECT_EQ(first.duplicates, 0u);
    ImportResult second = Run(records, skip);
    EXPECT_EQ(second.added, 0u);
    EXPECT_EQ(second.duplicates, 40000u);
    EXPECT_EQ(groups.single.size(), 40000u);
}

TEST_F(ImportOptionsRun, WithoutOptionsNothingIsLeftOutAndTheReportKeepsTwoSentences) {
    groups.single.Append(" 20M CW    20-05-19 K1OLD           United States of America");
    ImportResult result =
        Run(RecordOf("K1OLD", "<QSL_RCVD:1>N<CREDIT_GRANTED:4>DXCC<DXCC:3>291") + "\r\n" +
                RecordOf("K1NEW", "") + "\r\n" + RecordOf("K1NEW", "<DXCC:3>291") + "\r\n",
            {});
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(
        result.duplicates + result.noCardReceived + result.lotwConfirmed + result.creditGranted,
        0u);
    EXPECT_EQ(result.rejections, (std::vector<RejectionCount>{{kNoDxccLabel, 1}}));
    EXPECT_EQ(result.message,
              "2 records were added to the list.\n1 records with errors were "
              "saved in " +
                  (logs / "log").string() + "_bad.txt file");
}

}  // namespace
}  // namespace quillmark
