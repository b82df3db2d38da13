#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/award_standings.h"
#include "support/sheet_fixtures.h"

namespace quillmark {
namespace {

SheetRow Qso(std::string band, std::string entity) {
    return test::QsoRow(std::move(band), "CW", std::move(entity));
}

size_t Column(std::string_view name) {
    return name == "Mixed" ? kMixedColumn : *BandColumn(name);
}

// Five current entities, East Germany deleted.
EntityStatus SmallStatus() {
    EntityTable table({{"Japan", "JA", ",JA,", "339"}, {"Spain", "EA", ",EA,", "281"}});
    table.SetDxccEntities({{"339", "Japan", false, "", "", ""},
                           {"281", "Spain", false, "", "", ""},
                           {"522", "Kosovo", false, "2018-01-21", "", ""},
                           {"291", "United States", false, "", "", ""},
                           {"110", "Hawaii", false, "", "", ""},
                           {"229", "East Germany", true, "1973-09-17", "1990-10-02", ""}});
    return EntityStatus(table);
}

// Small steps, so every figure below can be counted by hand.
constexpr const char* kRules =
    "Mixed      | Mixed                 | all-time | 2 3 4+/2\n"
    "20M        | 20M                   | all-time | 2\n"
    "Two-Band   | bands 20M 40M + 15M   | current  | 3\n"
    "Challenge  | sum 20M 40M 15M       | current  | 3+/5\n"
    "Honor Roll | Mixed                 | current  | current-1 current\n";

struct Fixture {
    GrantedCredits granted;
    GrantedCredits pending;
    AwardGrid application;
};

// Granted: Japan and East Germany on Mixed and 20M. Pending: Spain on Mixed and 40M, Japan on
// 40M. This application: Japan 15M, Spain 20M, East Germany 40M, Kosovo 20M.
Fixture SmallFixture(const EntityStatus& status) {
    Fixture f;
    for (const char* entity : {"Japan", "East Germany"}) {
        f.granted.Grant(entity, Column("Mixed"));
        f.granted.Grant(entity, Column("20M"));
    }
    f.pending.Grant("Spain", Column("Mixed"));
    f.pending.Grant("Spain", Column("40M"));
    f.pending.Grant("JAPAN", Column("40M"));
    const SheetRowList rows = {Qso("15M", "Japan"), Qso("20M", "Spain"), Qso("40M", "East Germany"),
                               Qso("20M", "Kosovo")};
    f.application = BuildAwardGrid(rows, std::vector<bool>(rows.size(), true),
                                   {"?????", "Japan", "Kosovo", "Spain", "East Germany"},
                                   test::kFixedToday, status);
    return f;
}

TEST(AwardStandings, MatchHandCountedFigures) {
    const EntityStatus status = SmallStatus();
    const Fixture f = SmallFixture(status);
    const std::vector<AwardStanding> standings =
        AwardStandings({f.granted, f.pending, f.application}, ParseAwardRules(kRules, "t"), status);
    struct Expected {
        const char* award;
        size_t granted, afterPending, ifGranted;
        const char* next;
        size_t missing;
    };
    const std::vector<Expected> expected = {
        // Japan, East Germany (deleted counts all-time); + Spain; + Kosovo. Steps 2 3 4 6 ...
        {"Mixed", 2, 3, 4, "6", 2},
        // Japan, East Germany; nothing pending; + Spain, Kosovo. Its only step is behind.
        {"20M", 2, 2, 4, kAllStepsReached, 0},
        // Bands at 3 current entities: 20M has Japan, Spain, Kosovo only with this
        // application; 40M has Spain and Japan (East Germany never counts): one missing.
        {"Two-Band", 0, 0, 1, "2 bands at 3", 1},
        // 20M Japan; + 40M Spain and Japan; + 15M Japan, 20M Spain and Kosovo: 6, next 8.
        {"Challenge", 1, 3, 6, "8", 2},
        // Current Mixed: Japan; + Spain; + Kosovo. Five current entities: steps 4 and 5.
        {"Honor Roll", 1, 2, 3, "4", 1},
    };
    ASSERT_EQ(standings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const AwardStanding& s = standings[i];
        const Expected& e = expected[i];
        EXPECT_EQ(s.award, e.award);
        EXPECT_EQ(s.granted, e.granted) << e.award;
        EXPECT_EQ(s.afterPending, e.afterPending) << e.award;
        EXPECT_EQ(s.ifGranted, e.ifGranted) << e.award;
        EXPECT_EQ(s.nextStep, e.next) << e.award;
        EXPECT_EQ(s.missing, e.missing) << e.award;
    }
}

TEST(AwardStandings, FurtherBandsFollowTheFirstGroup) {
    const EntityStatus status = SmallStatus();
    GrantedCredits granted;
    for (const char* entity : {"Japan", "Spain"}) {
        granted.Grant(entity, Column("20M"));
        granted.Grant(entity, Column("40M"));
    }
    granted.Grant("Japan", Column("15M"));
    const GrantedCredits none;
    const AwardGrid empty;
    const AwardRules rules = ParseAwardRules("Two | bands 20M 40M + 15M 10M | current | 2", "t");
    AwardStanding s = AwardStandings({granted, none, empty}, rules, status).at(0);
    EXPECT_EQ(s.granted, 2u);
    EXPECT_EQ(s.nextStep, "+15M");  // 15M lacks one entity, 10M two
    EXPECT_EQ(s.missing, 1u);

    granted.Grant("Spain", Column("15M"));
    granted.Grant("Japan", Column("10M"));
    granted.Grant("Spain", Column("10M"));
    s = AwardStandings({granted, none, empty}, rules, status).at(0);
    EXPECT_EQ(s.granted, 4u);
    EXPECT_EQ(s.nextStep, kAllStepsReached);
}

TEST(AwardStandings, HonorRollIsUnknownWithoutTheEntityList) {
    const GrantedCredits none;
    const AwardGrid empty;
    const AwardStanding s =
        AwardStandings({none, none, empty},
                       ParseAwardRules("HR | Mixed | current | current-9", "t"), EntityStatus())
            .at(0);
    EXPECT_EQ(s.nextStep, kStepUnknown);
}

TEST(AwardStandings, TextLinesUpTheColumns) {
    const EntityStatus status = SmallStatus();
    const Fixture f = SmallFixture(status);
    const std::string text = AwardStandingsText(AwardStandings(
        {f.granted, f.pending, f.application}, ParseAwardRules(kRules, "t"), status));
    EXPECT_EQ(
        text,
        "Award       Granted  After pending  If granted     Next step  Missing\n"
        "Mixed             2              3           4             6        2\n"
        "20M               2              2           4   all reached        -\n"
        "Two-Band          0              0           1  2 bands at 3        1\n"
        "Challenge         1              3           6             8        2\n"
        "Honor Roll        1              2           3             4        1\n"
        "\n"
        "If granted: with the slots the two lists claim now. Missing: slots from that count "
        "to the next step.\n"
        "Deleted entities count for the others, never for Two-Band, Challenge, Honor Roll.\n");
}

}  // namespace
}  // namespace quillmark
