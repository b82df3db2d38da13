/*
 * Checks which entities an award still needs, what state each current entity has, and how the
 * needed list is written as text and as CSV. The tests share a Fixture that puts together an
 * entity table, granted and pending credits, log rows and the result of checking those rows. An
 * award is looked up by name with NeededAwardOfName, which gives the columns it counts;
 * NeededEntities and EntityAwardStates then judge every entity by those columns. NeededText and
 * NeededCsv take the resulting list and need nothing from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/entity_award_states.h"
#include "award/needed_entities.h"
#include "award/needed_text.h"
#include "support/sheet_fixtures.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// Six current entities on three continents and a deleted one, in Country-list order.
EntityTable NeededTable() {
    // Spain stands here twice with the same code, and the entry flagged true must not bring a
    // second Spain into the results. East Germany has no entry here and is known just from the
    // DXCC list below.
    EntityTable table({{"Falkland Islands", "VP8", ",VP8,", "141", false, "SA"},
                       {"Hawaii", "KH6", ",KH6,", "110", false, "OC"},
                       {"Japan", "JA", ",JA,", "339", false, "AS"},
                       {"Kosovo", "Z6", ",Z6,", "522", false, "EU"},
                       {"Spain", "EA", ",EA,", "281", false, "EU"},
                       {"United States", "K", ",K,W,", "291", false, "NA"},
                       {"Spain", "EA", ",EA6,", "281", true, "EU"}});  // a contest-only part
    table.SetDxccEntities({{"141", "Falkland Islands", false, "", "", ""},
                           {"110", "Hawaii", false, "", "", ""},
                           {"339", "Japan", false, "", "", ""},
                           {"522", "Kosovo", false, "2018-01-21", "", ""},
                           {"281", "Spain", false, "", "", ""},
                           {"291", "United States", false, "", "", ""},
                           {"229", "East Germany", true, "1973-09-17", "1990-10-02", ""}});
    return table;
}

// Starts with the unknown entity, and the deleted East Germany comes last. Results are expected in
// this order, which for the current entities is alphabetical.
const CountryList kCountries = {kUnknownEntity,  "Falkland Islands", "Hawaii",
                                "Japan",         "Kosovo",           "Spain",
                                "United States", "East Germany"};

// Hand-counted lists: Japan's Mixed slot is granted, Spain's pending, Hawaii's new (No. 1);
// Falkland's 4 m QSO (No. 2), Kosovo's two QSOs before it counted (No. 3 on 40 m, No. 4 on
// 20 m) and East Germany's rejected QSO (No. 5) claim nothing; Japan's 60 m CW QSO (No. 6)
// claims Mixed and CW but no band; United States has no QSO.
struct Fixture {
    EntityTable table = NeededTable();
    GrantedCredits granted;
    GrantedCredits pending;
    // Messages number these rows from 1, so rows[0] is No. 1. "KOSOVO" in capitals must still be
    // taken for Kosovo.
    SheetRowList rows = {
        test::QsoRow("40M", "CW", "Hawaii"),       test::QsoRow("4M", "CW", "Falkland Islands"),
        test::QsoRow("40M", "CW", "Kosovo"),       test::QsoRow("20M", "PHONE", "KOSOVO"),
        test::QsoRow("20M", "CW", "East Germany"), test::QsoRow("60M", "CW", "Japan")};
    SheetCheck check;

    Fixture() {
        granted.Grant("Japan", kMixedColumn);
        pending.Grant("Spain", kMixedColumn);
        // Runs parallel to rows, counted from 0: the first and last entries let Hawaii's and
        // Japan's QSOs claim. A row added above needs an entry here too.
        check.claiming = {true, false, false, false, false, true};
        check.today = test::kFixedToday;
        // The first number is the row, counted from 1. No. 2 has two errors and No. 3 a warning
        // ahead of its error, to show that the reason given later is a row's first error and not
        // simply its first finding. No. 6 has a warning alone and still claims.
        check.findings = {{2, FindingLevel::Error, "the band \"4M\" counts for no DXCC award"},
                          {2, FindingLevel::Error, "a second error"},
                          {3, FindingLevel::Warning, "a warning comes first"},
                          {3, FindingLevel::Error, "the date lies outside the days of Kosovo"},
                          {4, FindingLevel::Error, "the date lies outside the days of Kosovo"},
                          {5, FindingLevel::Error, "the date lies outside the days"},
                          {6, FindingLevel::Warning, "60 m has no band award"}};
    }

    // Reads the award rules from the source data folder on each call. EXPECT_TRUE does not stop
    // the test, so an unknown name must yield an empty list rather than dereference an award that
    // is not there.
    std::vector<NeededEntity> Needed(std::string_view awardName) const {
        const auto award = NeededAwardOfName(ReadAwardRules(test::SourceDataFolder()), awardName);
        EXPECT_TRUE(award) << awardName;
        return award ? NeededEntities(*award, {table, kCountries, granted, pending, rows, check})
                     : std::vector<NeededEntity>{};
    }
};

// "Entity: slots: rows" for each needed entity.
std::vector<std::string> Summary(const std::vector<NeededEntity>& needed) {
    std::vector<std::string> lines;
    for (const NeededEntity& entity : needed) {
        // Gives lines such as "Kosovo Z6 EU: Mixed: 3 4", the last part being the row numbers of
        // QSOs that claim nothing. An entity without such a QSO ends in the bare colon.
        std::string line = entity.entity + " " + entity.prefix + " " + entity.continent + ":";
        for (size_t column : entity.columns) {
            line += " " + std::string(AwardColumnName(column));
        }
        line += ":";
        for (const UnclaimedQso& qso : entity.unclaimed) {
            line += " " + std::to_string(qso.row);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(NeededEntities, LeaveOutGrantedPendingNewAndDeletedSlots) {
    const Fixture fixture;
    struct Case {
        const char* award;
        std::vector<std::string> expected;
    };
    // Falkland's 4 m QSO is listed even for 20m because its band belongs to no award, while
    // Kosovo's 40 m one is left out there because it belongs to another. For CW, Kosovo shows No.
    // 3 alone, as No. 4 is PHONE. Hawaii is missing from Mixed and CW because its QSO claims both.
    const std::vector<Case> cases = {
        {"Mixed",
         {"Falkland Islands VP8 SA: Mixed: 2", "Kosovo Z6 EU: Mixed: 3 4",
          "United States K NA: Mixed:"}},
        {"honor roll",
         {"Falkland Islands VP8 SA: Mixed: 2", "Kosovo Z6 EU: Mixed: 3 4",
          "United States K NA: Mixed:"}},
        // Mixed granted or pending is no 20 m slot, nor is a 60 m QSO; Kosovo's 40 m QSO is not
        // the one 20 m needs.
        {"20m",
         {"Falkland Islands VP8 SA: 20M: 2", "Hawaii KH6 OC: 20M:", "Japan JA AS: 20M:",
          "Kosovo Z6 EU: 20M: 4", "Spain EA EU: 20M:", "United States K NA: 20M:"}},
        {"CW",
         {"Falkland Islands VP8 SA: CW: 2", "Kosovo Z6 EU: CW: 3",
          "Spain EA EU: CW:", "United States K NA: CW:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Summary(fixture.Needed(c.award)), c.expected) << c.award;
    }
}

TEST(NeededEntities, TheChallengeNeedsEveryBandWithoutASlot) {
    const Fixture fixture;
    const std::vector<NeededEntity> needed = fixture.Needed("Challenge");
    // All six current entities appear: a granted or pending Mixed slot fills no band slot, so even
    // Japan and Spain need bands.
    ASSERT_EQ(needed.size(), 6u);
    EXPECT_EQ(needed[1].entity, "Hawaii");
    EXPECT_EQ(needed[1].columns.size(), 9u);  // 40 m is claimed
    EXPECT_EQ(needed[0].columns.size(), 10u);
    EXPECT_EQ(needed[2].entity, "Japan");
    EXPECT_EQ(needed[2].columns.size(), 10u);  // 60 m is no Challenge band
    const std::string text = NeededText({"Challenge", needed[0].columns}, needed);
    // Hawaii needs 9 bands and the other five entities 10 each, which makes 59 slots. Only the
    // first line is compared; the table below it has its own test.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Still needed for Challenge: 59 slots of 6 current entities.");
}

TEST(EntityAwardStates, GiveEveryCurrentEntityItsStateAndPlace) {
    Fixture fixture;
    std::vector<EntityRecord> records = fixture.table.Records();
    // Japan alone gets a position, so the checks further down can tell a position passed on from
    // one left empty.
    records[2].position = EarthPoint{36.0, 138.0};  // Japan
    EntityTable placed(std::move(records));
    // The new table is built from the records alone, so the DXCC list has to be set again; it
    // holds the deleted flags and the dates.
    placed.SetDxccEntities(fixture.table.DxccEntities());
    const auto states = [&](std::string_view awardName) {
        const auto award = NeededAwardOfName(ReadAwardRules(test::SourceDataFolder()), awardName);
        std::vector<std::string> lines;
        for (const EntityAwardSlots& entity :
             EntityAwardStates(*award, {placed, kCountries, fixture.granted, fixture.pending,
                                        fixture.rows, fixture.check})) {
            lines.push_back(entity.entity + ": " + EntityAwardStateName(entity.state));
        }
        return lines;
    };
    // The needed ones are those NeededEntities lists; East Germany, deleted, never comes.
    EXPECT_EQ(states("Mixed"), (std::vector<std::string>{
                                   "Falkland Islands: needed", "Hawaii: new", "Japan: granted",
                                   "Kosovo: needed", "Spain: pending", "United States: needed"}));
    // Hawaii's claiming QSO was on 40 m, so it is new here as well. Japan and Spain fall back to
    // needed, since their granted and pending slots are Mixed, and Kosovo's 40 m QSO claims
    // nothing.
    EXPECT_EQ(states("40M"), (std::vector<std::string>{"Falkland Islands: needed", "Hawaii: new",
                                                       "Japan: needed", "Kosovo: needed",
                                                       "Spain: needed", "United States: needed"}));

    const auto award = NeededAwardOfName(ReadAwardRules(test::SourceDataFolder()), "Mixed");
    const std::vector<EntityAwardSlots> mixed = EntityAwardStates(
        *award,
        {placed, kCountries, fixture.granted, fixture.pending, fixture.rows, fixture.check});
    // Stops the test before the next line would dereference an empty position. Index 2 is Japan,
    // as the entities come in alphabetical order.
    ASSERT_TRUE(mixed[2].position);
    EXPECT_DOUBLE_EQ(mixed[2].position->longitude, 138.0);
    EXPECT_FALSE(mixed[0].position);
    EXPECT_EQ(mixed[2].prefix, "JA");
    EXPECT_EQ(mixed[2].continent, "AS");
    // One state per column of the award, and Mixed has a single column.
    EXPECT_EQ(mixed[2].slotStates, std::vector<SlotState>{SlotState::Granted});
}

TEST(StateOfSlots, NeededBeforeNewBeforePendingBeforeGranted) {
    using S = SlotState;
    using E = EntityAwardState;
    // The least advanced slot decides for the entity, wherever it stands in the list: New, Granted
    // and Neither together give Needed, because one slot is still open.
    const struct {
        std::vector<S> slots;
        E expected;
    } cases[] = {
        {{S::Granted}, E::Granted},
        {{S::Granted, S::Pending, S::Granted}, E::Pending},
        {{S::Pending, S::New, S::Granted}, E::New},
        {{S::New, S::Granted, S::Neither}, E::Needed},
        {{S::Neither}, E::Needed},
    };
    for (const auto& c : cases) {
        // Compares the names of the states, so a failure prints words such as "needed".
        EXPECT_EQ(EntityAwardStateName(StateOfSlots(c.slots)), EntityAwardStateName(c.expected));
    }
}

TEST(NeededAwardOfName, TakesTheTablesAwardsAndTheAwardColumns) {
    const AwardRules rules = ReadAwardRules(test::SourceDataFolder());
    struct Case {
        const char* name;
        const char* expected;  // the award's name, or "" for none
        size_t columns;
    };
    // Names match in any case, and the award comes back in its own spelling. An award column does
    // not always serve as a name: the RTTY column is reached as "Digital", and 70CM yields no
    // award although credits can be granted for it.
    const Case cases[] = {
        {"mixed", "Mixed", 1},
        {"Digital", "Digital", 1},
        {"RTTY", "", 0},
        {"sat", "SAT", 1},
        {"2M", "2M", 1},
        {"70CM", "", 0},
        {"5-band dxcc", "5-Band DXCC", 11},
        {"Challenge", "Challenge", 10},
        {"Honor Roll #1", "Honor Roll #1", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const auto award = NeededAwardOfName(rules, c.name);
        // The empty string stands for "no award" here, and 0 columns does the same in the next
        // check.
        EXPECT_EQ(award ? award->name : "", c.expected) << c.name;
        EXPECT_EQ(award ? award->columns.size() : 0u, c.columns) << c.name;
    }
}

TEST(NeededText, AlignsTheTableAndNamesTheFirstQsoThatClaimsNothing) {
    const Fixture fixture;
    const std::vector<NeededEntity> needed = fixture.Needed("Mixed");
    // Columns are as wide as their longest entry plus two blanks: "Falkland Islands" has 16
    // letters, so Prefix starts after 18. Kosovo names No. 3 with its error and counts No. 4 as "1
    // more". A row without such a QSO ends after its slots, with no trailing blanks. An award of
    // one column is summed up in entities, not slots.
    EXPECT_EQ(NeededText({"Mixed", {kMixedColumn}}, needed),
              "Still needed for Mixed: 3 current entities.\n"
              "\n"
              "Entity            Prefix  Continent  Slots  QSO that claims nothing\n"
              "Falkland Islands  VP8     SA         Mixed  No. 2: the band \"4M\" counts for no "
              "DXCC award\n"
              "Kosovo            Z6      EU         Mixed  No. 3: the date lies outside the days "
              "of Kosovo (and 1 more)\n"
              "United States     K       NA         Mixed\n");
    // With nothing needed the blank line and the table header are left out too.
    EXPECT_EQ(NeededText({"Mixed", {kMixedColumn}}, {}),
              "Still needed for Mixed: 0 current entities.\n");
}

TEST(NeededCsv, QuotesAndKeepsFieldsFromSpreadsheetFormulas) {
    // The first entity begins its fields with "=", "-" and "@", which a spreadsheet may take for
    // the start of a formula.
    std::vector<NeededEntity> needed = {
        {"=HYPERLINK(\"x\")", "-1", "@A", {kMixedColumn}, {{7, "a reason, with a comma"}}},
        {"Japan", "JA", "AS", {kFirstBandColumn, kFirstBandColumn + 1}, {}}};
    // Such a field gets a leading apostrophe and is put in quotes, with inner quotes doubled. A
    // comma alone brings quotes without the apostrophe. Japan has no QSO that claims nothing, so
    // it shows 0 and two empty fields, keeping seven fields in every line.
    EXPECT_EQ(NeededCsv(needed),
              "Entity,Prefix,Continent,Slots,QSOs claiming nothing,First such QSO,Reason\n"
              "\"'=HYPERLINK(\"\"x\"\")\",\"'-1\",\"'@A\",Mixed,1,7,\"a reason, with a comma\"\n"
              "Japan,JA,AS,160M 80M,0,,\n");
}

}  // namespace
}  // namespace quillmark
