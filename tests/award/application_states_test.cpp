#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "award/application_reconcile.h"
#include "award/application_states.h"
#include "award/pending_slots.h"
#include "award/sheet_check_fixture.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::Line;

const EntityTable kEntities = test::SmallEntityTable();
const CountryList kCountries = test::SmallCountryList();

size_t Column(std::string_view name) {
    return AwardColumnOfName(name).value_or(0);
}

CheckReferences References(const GrantedCredits* granted) {
    return {.entities = kEntities,
            .countries = kCountries,
            .today = {2026, 12, 16},
            .applicantCall = std::nullopt,
            .granted = granted};
}

GrantedCredits Granted(std::string_view entity, const std::vector<const char*>& columns) {
    GrantedCredits granted;
    for (const char* column : columns) {
        granted.Grant(entity, Column(column));
    }
    return granted;
}

const QsoLine kJapan20Cw = Line("20M", "CW", "08-01-02", "JA1ABC", "Japan");
const QsoLine kJapan40Ph = Line("40M", "PHONE", "09-01-02", "JA2ABC", "Japan");
const QsoLine kSpain15Cw = Line("15M", "CW", "09-03-04", "EA1AA", "Spain");

Application Sent() {
    return {1,
            {2026, 1, 5},
            "January",
            {{GroupKind::Single, kJapan40Ph},
             {GroupKind::Single, kJapan20Cw},
             {GroupKind::Multiple, kSpain15Cw}}};
}

// Japan 20M CW was granted before the application went out; the answer grants Spain; the
// Japan PHONE QSO is refused, and a later grant of its slots does not turn it credited.
TEST(ApplicationState, AnAnsweredApplicationKeepsItsAnswerAndPendsNothing) {
    const Application application = Sent();
    const GrantedCredits before = Granted("Japan", {"Mixed", "CW", "20M"});
    ApplicationState state;
    state.grantedWhenRecorded = GrantedSlotsClaimed(application, References(&before));
    EXPECT_EQ(state.grantedWhenRecorded.Count(), 3u);

    GrantedCredits answer = before;
    for (const char* column : {"Mixed", "CW", "15M"}) {
        answer.Grant("Spain", Column(column));
    }
    const Reconciliation open = ReconcileApplication(application, References(&answer), state);
    EXPECT_EQ(open.credited, 1u);
    EXPECT_EQ(open.notCredited, (std::vector<size_t>{0}));
    EXPECT_EQ(open.grantedBefore, (std::vector<size_t>{1}));
    EXPECT_FALSE(PendingSlotsOf({application}, References(&answer)).Empty());

    state.answered = CalendarDate{2026, 3, 1};
    state.grantedWhenAnswered = GrantedSlotsClaimed(application, References(&answer));
    GrantedCredits later = answer;
    later.Grant("Japan", Column("PHONE"));
    later.Grant("Japan", Column("40M"));
    const Reconciliation answered = ReconcileApplication(application, References(&later), state);
    EXPECT_EQ(answered.credited, 1u);
    EXPECT_TRUE(answered.notCredited.empty());
    EXPECT_EQ(answered.refused, (std::vector<size_t>{0}));
    EXPECT_EQ(answered.grantedBefore, (std::vector<size_t>{1}));
    EXPECT_EQ(ReconciliationCountsText(application, answered),
              "Application 1 of 2026-01-05 \"January\", answered 2026-03-01: 1 QSOs credited, 1 "
              "refused, 1 granted before it was recorded");

    ApplicationStates states;
    states.Set(1) = state;
    EXPECT_TRUE(PendingSlotsOf({application}, References(&answer), states).Empty());
}

TEST(ApplicationStatesFile, StatesComeBackAndEachWriteReplacesOneApplicationsLines) {
    test::TempFolder folder;
    EXPECT_EQ(ReadApplicationStates(folder.path()).states.Of(1).answered, std::nullopt);

    ApplicationState first;
    first.grantedWhenRecorded = Granted("Japan", {"Mixed", "20M"});
    first.answered = CalendarDate{2026, 3, 1};
    first.grantedWhenAnswered = Granted("Spain", {"CW"});
    WriteApplicationState(folder.path(), 1, first);
    ApplicationState second;
    second.grantedWhenRecorded = Granted("Spain", {"Mixed"});
    WriteApplicationState(folder.path(), 2, second);
    EXPECT_EQ(folder.Read("application_states.tnv"),
              "1\tgranted when recorded\tMixed,Japan\r\n"
              "1\tgranted when recorded\t20M,Japan\r\n"
              "1\tanswered\t2026-03-01\r\n"
              "1\tgranted when answered\tCW,Spain\r\n"
              "2\tgranted when recorded\tMixed,Spain\r\n");

    const ApplicationStatesRead read = ReadApplicationStates(folder.path());
    EXPECT_EQ(read.damagedLines, "");
    EXPECT_EQ(read.states.Of(1).answered, (CalendarDate{2026, 3, 1}));
    EXPECT_EQ(read.states.Of(1).grantedWhenRecorded.Slots(), first.grantedWhenRecorded.Slots());
    EXPECT_EQ(read.states.Of(1).grantedWhenAnswered.Slots(), first.grantedWhenAnswered.Slots());
    EXPECT_EQ(read.states.Of(2).grantedWhenRecorded.Slots(), second.grantedWhenRecorded.Slots());
    EXPECT_FALSE(read.states.Of(2).answered.has_value());

    // Removed: its lines go, the other application's stay.
    WriteApplicationState(folder.path(), 1, {});
    EXPECT_EQ(folder.Read("application_states.tnv"), "2\tgranted when recorded\tMixed,Spain\r\n");
}

// A damaged line is named and skipped, and the next rewrite keeps it.
TEST(ApplicationStatesFile, DamagedLinesAreNamedSkippedAndKept) {
    test::TempFolder folder;
    const std::string damaged[] = {"x\tanswered\t2026-03-01",
                                   "1\tanswered\t2026-02-30",
                                   "1\tgranted when recorded\tNOBAND,Japan",
                                   "1\tsent\t2026-03-01",
                                   "1\tanswered\t2026-03-01\textra",
                                   "01\tanswered\t2026-03-01"};
    std::string text;
    for (const std::string& line : damaged) {
        text += line + "\n";
    }
    folder.Write("application_states.tnv", text);
    const ApplicationStatesRead read = ReadApplicationStates(folder.path());
    EXPECT_TRUE(read.damagedLines.starts_with("6 lines of application_states.tnv skipped"))
        << read.damagedLines;
    EXPECT_FALSE(read.states.Of(1).answered.has_value());

    WriteApplicationState(folder.path(), 2,
                          {.grantedWhenRecorded = Granted("Japan", {"CW"}),
                           .answered = std::nullopt,
                           .grantedWhenAnswered = {}});
    EXPECT_NE(folder.Read("application_states.tnv").find("1\tsent\t2026-03-01\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace quillmark
