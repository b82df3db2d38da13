#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/application_reconcile.h"
#include "award/award_grid.h"
#include "award/envelope_plan.h"
#include "award/pending_slots.h"
#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "award/sheet_check_fixture.h"
#include "sheets/sheet_rows.h"
#include "support/case_name.h"

namespace quillmark {
namespace {

using test::Line;

const EntityTable kEntities = test::SmallEntityTable();
const CountryList kCountries = test::SmallCountryList();
constexpr CalendarDate kToday{2026, 12, 16};

size_t Column(std::string_view name) {
    const auto column = AwardColumnOfName(name);
    EXPECT_TRUE(column.has_value()) << "no column " << name;
    return column.value_or(0);
}

Application ApplicationOf(size_t number, const std::vector<QsoLine>& single,
                          const std::vector<QsoLine>& multiple = {}) {
    Application application{number, {2026, 1, 5}, "cards " + std::to_string(number), {}};
    for (const QsoLine& line : single) {
        application.qsos.push_back({GroupKind::Single, line});
    }
    for (const QsoLine& line : multiple) {
        application.qsos.push_back({GroupKind::Multiple, line});
    }
    return application;
}

CheckReferences References(const GrantedCredits* granted, const PendingSlots* pending = nullptr) {
    return {.entities = kEntities,
            .countries = kCountries,
            .today = kToday,
            .applicantCall = std::nullopt,
            .granted = granted,
            .pending = pending};
}

AwardGrid GridOf(const QsoGroups& groups) {
    const SheetCheck check = CheckSheets(groups.single, groups.multiple, References(nullptr));
    return BuildAwardGrid(BuildSheetRows(groups.single, groups.multiple), ClaimingRows(check),
                          kCountries, check.today);
}

const QsoLine kJapan20Cw = Line("20M", "CW", "08-01-02", "JA1ABC", "Japan");
const QsoLine kJapan40Ph = Line("40M", "PHONE", "09-01-02", "JA2ABC", "Japan");
const QsoLine kSpain15Cw = Line("15M", "CW", "09-03-04", "EA1AA", "Spain");

// Japan 20M CW is granted in Mixed; application 3 claims Japan (CW, 20M) and application 2
// claims Japan CW and 40M PHONE: CW is pending in both, the lowest number is named.
struct StateCase {
    const char* what;
    const char* column;
    SlotState state;
    std::optional<size_t> application;
};

class PendingStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(PendingStates, GrantedOverPendingOverNewOverNeither) {
    GrantedCredits granted;
    granted.Grant("Japan", Column("Mixed"));
    granted.Grant("JAPAN", Column("40M"));
    const std::vector<Application> applications = {ApplicationOf(3, {kJapan20Cw}),
                                                   ApplicationOf(2, {kJapan40Ph}, {kJapan20Cw})};
    const PendingSlots pending = PendingSlotsOf(applications, References(&granted));

    QsoGroups now;
    now.single.Append(Line("20M", "CW", "10-01-02", "JA3ABC", "Japan"));
    now.single.Append(Line("17M", "RTTY", "10-01-02", "JA4ABC", "japan"));
    const AwardGrid grid = GridOf(now);
    ASSERT_EQ(grid.rows.size(), 1u);
    const StateCase& c = GetParam();
    EXPECT_EQ(StateOf(grid.rows[0], Column(c.column), granted, &pending), c.state);
    EXPECT_EQ(pending.ApplicationOf("JAPAN", Column(c.column)), c.application);
    // Without the applications no slot is pending.
    EXPECT_NE(StateOf(grid.rows[0], Column(c.column), granted), SlotState::Pending);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PendingStates,
    ::testing::Values(
        StateCase{"granted and claimed by applications", "Mixed", SlotState::Granted, {}},
        StateCase{"granted, claimed by an application only", "40M", SlotState::Granted, {}},
        StateCase{"pending in two applications names the lowest", "CW", SlotState::Pending, 2},
        StateCase{"pending in one application", "20M", SlotState::Pending, 2},
        StateCase{"pending and not on the sheets", "PHONE", SlotState::Pending, 2},
        StateCase{"claimed now only is new", "DIGITAL", SlotState::New, {}},
        StateCase{"claimed by nobody", "SAT", SlotState::Neither, {}}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(PendingSlots, RowsWithErrorsAndCwBeforeTheAwardClaimNothing) {
    const std::vector<Application> applications = {
        ApplicationOf(1, {Line("20M", "CW", "74-06-01", "JA1ABC", "Japan"),
                          Line("40M", "CW", "09-02-30", "EA1AA", "Spain"),
                          Line("80M", "CW", "09-01-01", "K1ABC", "?????")})};
    const PendingSlots pending = PendingSlotsOf(applications, References(nullptr));
    EXPECT_TRUE(pending.ApplicationOf("Japan", Column("Mixed")));
    EXPECT_TRUE(pending.ApplicationOf("Japan", Column("20M")));
    EXPECT_FALSE(pending.ApplicationOf("Japan", Column("CW")));
    EXPECT_FALSE(pending.ApplicationOf("Spain", Column("Mixed")));
    EXPECT_EQ(pending.Slots().Count(), 2u);
}

TEST(PendingSlots, NewCreditsCountOnlySlotsNeitherGrantedNorPending) {
    GrantedCredits granted;
    granted.Grant("Japan", Column("Mixed"));
    const PendingSlots pending =
        PendingSlotsOf({ApplicationOf(1, {kJapan20Cw})}, References(&granted));
    QsoGroups now;
    now.single.Append(kJapan40Ph);
    now.single.Append(kJapan20Cw);
    const AwardGrid grid = GridOf(now);
    const NewCredits fresh = CountNewCredits(grid, granted, &pending);
    EXPECT_EQ(fresh.entities, 0u);
    EXPECT_EQ(fresh.modes, 1u);  // PHONE; CW is pending
    EXPECT_EQ(fresh.bands, 1u);  // 40M; 20M is pending
}

TEST(PendingSlots, ProgressMarksPendingSlotsAndNamesThemInTheLegendAndSummary) {
    const PendingSlots pending =
        PendingSlotsOf({ApplicationOf(4, {kJapan20Cw})}, References(nullptr));
    QsoGroups now;
    now.single.Append(kJapan20Cw);
    now.single.Append(kSpain15Cw);
    const AwardGrid grid = GridOf(now);
    const GrantedCredits granted;
    const std::string text = ProgressText(grid, granted, &pending);
    EXPECT_NE(text.find("Japan        1p 1p"), std::string::npos) << text;
    EXPECT_NE(text.find("+ new credit   g granted   p pending in an application sent\n"),
              std::string::npos);
    EXPECT_NE(text.find("New credits: 1 entity, 1 mode credit, 1 band credit.\n"
                        "Pending in applications sent: 3 slots not granted yet.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(ProgressText(grid, granted, nullptr), ProgressText(grid, granted));

    const std::string csv = ProgressCsvWithMarks(grid, granted, &pending);
    EXPECT_NE(csv.find("\nJapan,1p,1p,0,0,0,0,0,0,0,1p,0,0,0,0,0,0,0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nSpain,1+,1+,0,0,0,0,0,0,0,0,0,1+,0,0,0,0,0\n"), std::string::npos) << csv;
    // Beyond the entity lines the marked CSV is the plain one.
    const std::string plain = ProgressCsv(grid);
    EXPECT_EQ(csv.substr(csv.find("Total")), plain.substr(plain.find("Total")));
    EXPECT_EQ(csv.substr(0, csv.find('\n')), plain.substr(0, plain.find('\n')));
}

std::vector<std::string> NotesOf(const QsoGroups& groups, const CheckReferences& references) {
    std::vector<std::string> notes;
    for (const Finding& finding :
         CheckSheets(groups.single, groups.multiple, references).findings) {
        if (finding.level == FindingLevel::Note) {
            notes.push_back("No. " + std::to_string(finding.row) + ": " + finding.text);
        }
    }
    return notes;
}

TEST(PendingSlots, TheCheckNoteCountsPendingSlotsAsGrantedAndNamesTheApplication) {
    GrantedCredits granted;
    granted.Grant("Japan", Column("Mixed"));
    granted.Grant("Spain", Column("Mixed"));
    const std::vector<Application> applications = {
        ApplicationOf(5, {kJapan20Cw}),
        ApplicationOf(7, {Line("40M", "CW", "09-01-02", "JA5A", "Japan"), kSpain15Cw})};
    const PendingSlots pending = PendingSlotsOf(applications, References(&granted));
    QsoGroups now;
    now.single.Append(Line("40M", "CW", "11-01-02", "JA6ABC", "Japan"));
    now.single.Append(Line("15M", "CW", "11-01-02", "EA2AA", "Spain"));
    now.single.Append(Line("15M", "PHONE", "11-01-02", "EA3AA", "Spain"));
    EXPECT_EQ(NotesOf(now, References(&granted, &pending)),
              (std::vector<std::string>{
                  "No. 1: every credit it could bring is granted already or pending "
                  "(Mixed granted; CW pending in application 5; 40M pending in application 7)",
                  "No. 2: every credit it could bring is granted already or pending "
                  "(Mixed granted; CW and 15M pending in application 7)"}));
    // Without the applications the same rows bring credits: no note.
    EXPECT_TRUE(NotesOf(now, References(&granted)).empty());
}

TEST(PendingSlots, SelectSetsAsideWhatIsPendingAndSaysInWhichApplication) {
    const PendingSlots pending =
        PendingSlotsOf({ApplicationOf(2, {kJapan20Cw})}, References(nullptr));
    QsoGroups now;
    now.single.Append(Line("20M", "CW", "12-01-02", "JA7ABC", "Japan"));
    now.single.Append(kSpain15Cw);
    const GrantedCredits granted;
    const EnvelopePlan plan = PlanEnvelope(now, References(&granted, &pending));
    EXPECT_EQ(plan.selection.setAside, (std::vector<size_t>{0}));
    EXPECT_NE(EnvelopePlanText(plan).find(
                  "3 slots of the sheets pending in application 2, counted as granted\n"),
              std::string::npos)
        << EnvelopePlanText(plan);
    EXPECT_TRUE(PlanEnvelope(now, References(&granted)).selection.setAside.empty());
}

// A small application against the credits granted since: credited, not credited yet, and a row
// the check rejects.
TEST(Reconcile, SortsTheQsosOfAnApplicationByTheGrantedCredits) {
    GrantedCredits granted;
    for (const char* column : {"Mixed", "CW", "20M", "15M"}) {
        granted.Grant("Japan", Column(column));
    }
    granted.Grant("Spain", Column("Mixed"));
    granted.Grant("Spain", Column("CW"));
    const Application application = ApplicationOf(
        3, {kJapan40Ph, kJapan20Cw, Line("20M", "CW", "09-13-01", "JA9AA", "Japan")}, {kSpain15Cw});
    const Reconciliation result = ReconcileApplication(application, References(&granted));
    EXPECT_EQ(result.credited, 1u);
    EXPECT_EQ(result.notCredited, (std::vector<size_t>{0, 3}));
    EXPECT_EQ(result.claimingNothing, 1u);
    EXPECT_EQ(ReconciliationText(application, result),
              "Application 3 of 2026-01-05 \"cards 3\": 1 QSOs credited, 2 not credited yet, 1 "
              "with check errors claim nothing\n"
              "  No.     1 (single)    " +
                  std::string(TrimTrailingBlanks(kJapan40Ph)) +
                  "\n"
                  "  No.     4 (multiple)  " +
                  std::string(TrimTrailingBlanks(kSpain15Cw)) + "\n");
    EXPECT_EQ(ReconcileApplication(application, References(nullptr)).credited, 0u);
}

// A file edited by hand may store a multiple-QSO line before a single one: each line is still
// judged by its own claim.
TEST(Reconcile, LinesOfTheTwoListsInAnyStoredOrderKeepTheirOwnClaims) {
    GrantedCredits granted;
    for (const char* column : {"Mixed", "CW", "20M"}) {
        granted.Grant("Japan", Column(column));
    }
    Application application = ApplicationOf(5, {});
    application.qsos = {{GroupKind::Multiple, kSpain15Cw}, {GroupKind::Single, kJapan20Cw}};
    const Reconciliation result = ReconcileApplication(application, References(&granted));
    EXPECT_EQ(result.credited, 1u);
    EXPECT_EQ(result.notCredited, (std::vector<size_t>{0}));
    EXPECT_EQ(result.claimingNothing, 0u);
}

TEST(Reconcile, OnlyApplicationsSentBeforeTheImportDayAreAnswered) {
    std::vector<Application> applications = {ApplicationOf(1, {kJapan20Cw}),
                                             ApplicationOf(2, {kJapan20Cw})};
    applications[1].date = kToday;
    const std::vector<const Application*> before = ApplicationsBefore(applications, kToday);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->number, 1u);
}

}  // namespace
}  // namespace quillmark
