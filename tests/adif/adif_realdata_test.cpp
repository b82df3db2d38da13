#include <gtest/gtest.h>

#include <map>
#include <string>

#include "adif/adif_fields.h"
#include "adif/adif_import.h"
#include "core/ascii.h"
#include "entities/entity_load.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// Counts of each rejection label in a bad-records file.
std::map<std::string, size_t> LabelCounts(const std::filesystem::path& badFile) {
    std::map<std::string, size_t> counts;
    if (!std::filesystem::exists(badFile)) {
        return counts;  // a clean import writes no bad-records file
    }
    auto lines = ReadTextLines(badFile);
    for (size_t i = 0; i < lines.size(); i += 2) {
        ++counts[lines[i]];
    }
    return counts;
}

EntityTable UsaOnly() {
    EntityRecord usa;
    usa.name = "United States of America";
    usa.adifCode = "291";
    return EntityTable({usa});
}

struct Expected {
    const char* file;
    size_t added;
    size_t rejected;
    std::map<std::string, size_t> labels;
};

void ImportAndCheck(const std::filesystem::path& source, const Expected& expected) {
    test::TempFolder program;
    test::TempFolder work;
    auto copy = work / source.filename().string();
    std::filesystem::copy_file(source, copy);
    EntityTable names = UsaOnly();
    QsoGroups groups;

    ImportResult result = RunAdifImport(program.path(), copy.string(), groups, names);

    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << expected.file << ": " << result.message;
    EXPECT_EQ(result.added, expected.added) << expected.file;
    EXPECT_EQ(result.rejected, expected.rejected) << expected.file;
    EXPECT_EQ(LabelCounts(result.badRecordsFile), expected.labels) << expected.file;
    auto stored = ReadTextLines(program / "qsl_1.tnv");
    EXPECT_EQ(stored.size(), expected.added) << expected.file;
    for (const auto& line : stored) {
        EXPECT_EQ(line.size(), 98u) << expected.file << ": " << line;
        EXPECT_TRUE(BandKey(line).has_value()) << line;
    }
}

TEST(AdifRealData, EveryLogImportsWithTheCountsTheRulesGive) {
    const Expected cases[] = {
        {"clublog-export_ki2d_ham2k-samples.adi", 14, 0, {}},
        {"hamrs-1.0.6-pota_ki2d_ham2k-samples.adi", 0, 72, {{"No DXCC field: ", 72}}},
        {"logger32-4.0_k0xm_ham2k-samples.adi", 1014, 1, {{"No DXCC field: ", 1}}},
        {"logic-10_nu4b_ham2k-samples.adi", 138, 1, {{"No DXCC field: ", 1}}},
        {"lotw-detail-report_ki2d_ham2k-samples.adi", 13, 0, {}},
        {"mixw-3.2_wo7r_ham2k-samples.adi", 13, 1, {{"No DXCC field: ", 1}}},
        {"n1mm-logger-plus_arrldx-cw_ki2d_ham2k-samples.adi", 0, 25, {{"No DXCC field: ", 25}}},
        // No DXCC fields at all: WSJT-X leaves the entity to the reader.
        {"wsjtx-shape.adi", 0, 10, {{"No DXCC field: ", 10}}},
    };
    for (const Expected& expected : cases) {
        ImportAndCheck(test::RealDataFolder() / expected.file, expected);
    }
}

TEST(AdifRealData, ClubLogLinesCarryTheirFields) {
    test::TempFolder program;
    test::TempFolder work;
    auto copy = work / "clublog.adi";
    std::filesystem::copy_file(test::RealDataFolder() / "clublog-export_ki2d_ham2k-samples.adi",
                               copy);
    EntityTable names = UsaOnly();
    QsoGroups groups;
    ASSERT_EQ(RunAdifImport(program.path(), copy.string(), groups, names).outcome,
              ImportOutcome::Completed);
    // The first record of the log: K2CNN on 20M SSB, entity 291; and OL90ROH, whose code the
    // table lacks.
    auto lines = groups.single.Lines();
    auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has(" 20M PHONE 20-05-19 K2CNN           United States of America"));
    EXPECT_TRUE(has(" 20M PHONE 20-05-19 OL90ROH         503                     "));
    EXPECT_TRUE(has(" 20M RTTY  20-05-20 WD4C            United States of America"));
}

// The shipped entity table, as the program loads it.
const EntityTable& ShippedEntities() {
    static const EntityTable table = LoadEntityTable(test::SourceDataFolder()).table;
    return table;
}

// A copy of a real log in a folder of its own, imported into a program folder of its own.
struct RealLogImport {
    explicit RealLogImport(const char* file) : copy(work / file) {
        std::filesystem::copy_file(test::RealDataFolder() / file, copy);
    }

    ImportResult Run(const ImportOptions& options) {
        return RunAdifImport(program.path(), copy.string(), groups, ShippedEntities(), {}, options);
    }

    test::TempFolder program;
    test::TempFolder work;
    std::filesystem::path copy;
    QsoGroups groups;
};

// Worked out with a script of our own (a cty.dat reader and longest-prefix lookup written from
// the file format, contest-only entities joined to their DXCC entity): every call of these logs
// is placed, 4U1A (LOGic's record without a code) in Austria. The WSJT-X-shaped log is ours:
// its calls were chosen for the entities they give.
TEST(AdifRealData, LogsWithoutCodesTakeTheEntityOfEveryCallTheLookupPlaces) {
    struct Case {
        const char* file;
        size_t added;
        size_t entities;
        std::map<std::string, size_t> some;  // QSOs of a few entities
    };
    const Case cases[] = {
        {"wsjtx-shape.adi",
         10,
         5,
         {{"United States", 5},
          {"Japan", 2},
          {"Canada", 1},
          {"Australia", 1},
          {"Fed. Rep. of Germany", 1}}},
        {"n1mm-logger-plus_arrldx-cw_ki2d_ham2k-samples.adi",
         25,
         20,
         {{"Hungary", 3}, {"Slovenia", 3}, {"Fed. Rep. of Germany", 2}}},
        {"hamrs-1.0.6-pota_ki2d_ham2k-samples.adi",
         72,
         5,
         {{"United States", 65}, {"Spain", 3}, {"Canada", 2}, {"Venezuela", 1}}},
        // One Austria QSO carries its code, 206.
        {"logic-10_nu4b_ham2k-samples.adi", 139, 0, {{"Austria", 2}}},
    };
    for (const Case& expected : cases) {
        RealLogImport log(expected.file);
        ImportResult result = log.Run({.entityFromCall = true});
        ASSERT_EQ(result.outcome, ImportOutcome::Completed)
            << expected.file << ": " << result.message;
        EXPECT_EQ(result.added, expected.added) << expected.file;
        EXPECT_EQ(result.rejected, 0u) << expected.file;
        std::map<std::string, size_t> entities;
        for (const auto& line : ReadTextLines(log.program / "qsl_1.tnv")) {
            ++entities[std::string(TrimBlanks(EntityOf(line)))];
        }
        EXPECT_EQ(entities.count(""), 0u) << expected.file;
        if (expected.entities > 0) {
            EXPECT_EQ(entities.size(), expected.entities) << expected.file;
        }
        for (const auto& [entity, qsos] : expected.some) {
            EXPECT_EQ(entities[entity], qsos) << expected.file << ": " << entity;
        }
    }
}

TEST(AdifRealData, ASecondImportWithSkipDuplicatesAddsNothing) {
    for (const char* file :
         {"clublog-export_ki2d_ham2k-samples.adi", "hamrs-1.0.6-pota_ki2d_ham2k-samples.adi",
          "logger32-4.0_k0xm_ham2k-samples.adi", "logic-10_nu4b_ham2k-samples.adi",
          "lotw-detail-report_ki2d_ham2k-samples.adi", "mixw-3.2_wo7r_ham2k-samples.adi",
          "n1mm-logger-plus_arrldx-cw_ki2d_ham2k-samples.adi", "wsjtx-shape.adi"}) {
        RealLogImport log(file);
        const ImportOptions options{.entityFromCall = true, .skipDuplicates = true};
        ImportResult first = log.Run(options);
        ImportResult second = log.Run(options);
        ASSERT_EQ(second.outcome, ImportOutcome::Completed) << file << ": " << second.message;
        EXPECT_GT(first.added, 0u) << file;
        EXPECT_EQ(second.added, 0u) << file;
        EXPECT_EQ(second.duplicates, first.added + first.duplicates) << file;
        EXPECT_EQ(log.groups.single.size(), first.added) << file;
    }
}

// The counts were worked out from the logs themselves: QSL_RCVD, LOTW_QSL_RCVD and
// CREDIT_GRANTED counted with a script of their own, and the records without a DXCC code among
// those the options take.
TEST(AdifRealData, CardsReceivedAndNotGrantedTakeTheRecordsTheLogsMarked) {
    struct Case {
        const char* file;
        ImportOptions options;
        size_t noCardReceived;
        size_t lotwConfirmed;
        size_t creditGranted;
        size_t added;
        size_t rejected;
    };
    const ImportOptions cards{.qslReceived = true};
    const ImportOptions notGranted{.notGranted = true};
    const ImportOptions both{.qslReceived = true, .notGranted = true};
    const char* logger32 = "logger32-4.0_k0xm_ham2k-samples.adi";
    const char* clubLog = "clublog-export_ki2d_ham2k-samples.adi";
    const char* mixw = "mixw-3.2_wo7r_ham2k-samples.adi";
    const char* lotw = "lotw-detail-report_ki2d_ham2k-samples.adi";
    const Case cases[] = {
        // 19 of 1015 records have QSL_RCVD Y; of the other 996, 629 have LOTW_QSL_RCVD Y. 5 list
        // DXCC credits, one of them with a card.
        {logger32, cards, 367, 629, 0, 19, 0},
        {logger32, notGranted, 0, 0, 5, 1009, 1},
        {logger32, both, 367, 629, 1, 18, 0},
        // Every record has QSL_RCVD V or Y and none has CREDIT_GRANTED.
        {clubLog, cards, 0, 0, 0, 14, 0},
        {clubLog, notGranted, 0, 0, 0, 14, 0},
        // 13 of 14 records have QSL_RCVD N; the one without a DXCC code among them.
        {mixw, cards, 13, 0, 0, 1, 0},
        {mixw, notGranted, 0, 0, 0, 13, 1},
        // A LoTW report: its 13 QSL_RCVD Y are LoTW confirmations, not cards.
        {lotw, cards, 0, 13, 0, 0, 0},
        {lotw, both, 0, 13, 0, 0, 0},
        {lotw, notGranted, 0, 0, 0, 13, 0},
    };
    for (const Case& expected : cases) {
        RealLogImport log(expected.file);
        ImportResult result = log.Run(expected.options);
        ASSERT_EQ(result.outcome, ImportOutcome::Completed) << expected.file;
        EXPECT_EQ(result.noCardReceived, expected.noCardReceived) << expected.file;
        EXPECT_EQ(result.lotwConfirmed, expected.lotwConfirmed) << expected.file;
        EXPECT_EQ(result.creditGranted, expected.creditGranted) << expected.file;
        EXPECT_EQ(result.added, expected.added) << expected.file;
        EXPECT_EQ(result.rejected, expected.rejected) << expected.file;
    }
}

// The counts were worked out by tools/count_lotw_confirmed.py, which reads the logs by ADIF's
// rule on its own. The LoTW option goes first: of Logger32's 19 cards 17 are LoTW-confirmed
// too, so with cards received only 2 cards are left to send.
TEST(AdifRealData, LeavingOutLotwConfirmedLeavesTheCardsThatNeedSending) {
    struct Case {
        const char* file;
        ImportOptions options;
        size_t claimOnline;
        size_t noCardReceived;
        size_t added;
        size_t rejected;
    };
    const ImportOptions notLotw{.notLotwConfirmed = true};
    const ImportOptions both{.qslReceived = true, .notLotwConfirmed = true};
    const char* logger32 = "logger32-4.0_k0xm_ham2k-samples.adi";
    const char* lotw = "lotw-detail-report_ki2d_ham2k-samples.adi";
    const Case cases[] = {
        {logger32, notLotw, 646, 0, 368, 1},
        {logger32, both, 646, 367, 2, 0},
        {lotw, notLotw, 13, 0, 0, 0},
        {lotw, both, 13, 0, 0, 0},
    };
    for (const Case& expected : cases) {
        RealLogImport log(expected.file);
        ImportResult result = log.Run(expected.options);
        ASSERT_EQ(result.outcome, ImportOutcome::Completed) << expected.file;
        EXPECT_EQ(result.claimOnline, expected.claimOnline) << expected.file;
        EXPECT_EQ(result.noCardReceived, expected.noCardReceived) << expected.file;
        EXPECT_EQ(result.lotwConfirmed, 0u) << expected.file;
        EXPECT_EQ(result.added, expected.added) << expected.file;
        EXPECT_EQ(result.rejected, expected.rejected) << expected.file;
    }
    RealLogImport log(logger32);
    EXPECT_NE(log.Run(both).message.find(
                  "646 records confirmed through LoTW were left out: claim them online."),
              std::string::npos);
}

// The modes of the stored lines, counted from the logs' MODE fields with a script of our own:
// SSB is PHONE, CW is CW, FT8, FT4, MFSK and JT65 are RTTY.
TEST(AdifRealData, StoredLinesCarryTheModesTheLogsName) {
    struct Case {
        const char* file;
        std::map<std::string, size_t> modes;
    };
    const Case cases[] = {
        {"clublog-export_ki2d_ham2k-samples.adi", {{"PHONE", 4}, {"RTTY", 10}}},
        {"logger32-4.0_k0xm_ham2k-samples.adi", {{"CW", 274}, {"PHONE", 7}, {"RTTY", 733}}},
        {"logic-10_nu4b_ham2k-samples.adi", {{"CW", 138}}},
        {"lotw-detail-report_ki2d_ham2k-samples.adi", {{"RTTY", 13}}},
        {"mixw-3.2_wo7r_ham2k-samples.adi", {{"CW", 1}, {"RTTY", 12}}},
    };
    for (const Case& expected : cases) {
        RealLogImport log(expected.file);
        ASSERT_EQ(log.Run({}).outcome, ImportOutcome::Completed) << expected.file;
        std::map<std::string, size_t> modes;
        log.groups.single.ForEach(
            [&modes](const QsoLine& line) { ++modes[std::string(TrimBlanks(ModeOf(line)))]; });
        EXPECT_EQ(modes, expected.modes) << expected.file;
    }
}

}  // namespace
}  // namespace quillmark
