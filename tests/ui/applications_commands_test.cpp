#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <chrono>

#include "award_progress_window.h"
#include "form_controls.h"
#include "reconcile_window.h"
#include "storage/applications_file.h"
#include "window_fixture.h"

namespace {

using namespace std::chrono_literals;

const std::string kSpain = QsoLineOf("40M", "CW", "EA1A", "Spain");
const std::string kJapan = QsoLineOf("20M", "CW", "JA1A", "Japan");
const std::string kJapanSat = QsoLineOf("2M", "SAT", "JA2B", "Japan");

QAction* Action(const TForm1& form, const char* name) {
    return FindControl<QAction>(form, name);
}

class ApplicationsCommandTest : public WindowTest {
  protected:
    ApplicationsCommandTest() {
        clock = [] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 9h; };
        folder.Write("qsl_1.tnv", FileText({kSpain, kJapan}));
        folder.Write("qsl_2.tnv", FileText({kJapanSat}));
    }

    std::vector<quillmark::Application> Recorded() const {
        return quillmark::ReadApplications(folder.path()).applications;
    }

    // Opens the award progress window from the menu; its grid has Japan in row 0, Spain in 1.
    static AwardProgressWindow* OpenProgress(TForm1& win) {
        Action(win, "Awardprogress1")->trigger();
        return win.findChild<AwardProgressWindow*>("AwardProgress");
    }

    void RecordAsSent(const quillmark::CalendarDate& date, const char* name) {
        quillmark::QsoGroups groups;
        groups.single.Append(kSpain);
        groups.single.Append(kJapan);
        groups.multiple.Append(kJapanSat);
        quillmark::RecordApplication(folder.path(), groups, date, name);
    }
};

TEST_F(ApplicationsCommandTest, TheMenuOffersRecordReconcileRemoveAndAnswered) {
    TForm1& win = Open();
    EXPECT_EQ(MenuEntries(GenerateRecordSheets1(win)).mid(12),
              QStringList(
                  {"-", "Record this application as sent...", "Applications and granted credits...",
                   "Remove a recorded application...", "Mark an application as answered..."}));
}

TEST_F(ApplicationsCommandTest, RecordAsksTheDateWithTodayPresetAndAName) {
    TForm1& win = Open();
    const QString tooLong(61, 'x');
    desktop.textAnswers = {QString("2026-02-30"), QString("2026-01-05"), tooLong,
                           QString("January cards")};
    Action(win, "RecordApplication1")->trigger();
    ASSERT_EQ(desktop.textPrompts.size(), 4u);
    EXPECT_EQ(desktop.textPrompts[0], "2026-12-16");
    EXPECT_EQ(desktop.textPrompts[1], "2026-12-16");
    EXPECT_EQ(desktop.textPrompts[3], tooLong) << "the long name is offered for shortening";
    ASSERT_EQ(desktop.messages.size(), 3u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].text, "\"2026-02-30\" is no date: write it as YYYY-MM-DD.");
    EXPECT_EQ(desktop.messages[1].text,
              "An application's name may have at most 60 characters; this one has 61.");
    EXPECT_TRUE(desktop.messages[2].text.startsWith(
        "Application 1 of 2026-01-05 \"January cards\" is recorded: 3 QSOs."))
        << desktop.messages[2].text.toStdString();

    const std::vector<quillmark::Application> recorded = Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].name, "January cards");
    ASSERT_EQ(recorded[0].qsos.size(), 3u);
    EXPECT_EQ(recorded[0].qsos[2].line, kJapanSat);
    EXPECT_EQ(recorded[0].qsos[2].list, quillmark::GroupKind::Multiple);
    // The lists stay as they are.
    EXPECT_EQ(win.Groups().single.size(), 2u);
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{kJapanSat}));
}

TEST_F(ApplicationsCommandTest, CancellingEitherQuestionRecordsNothing) {
    TForm1& win = Open();
    desktop.textAnswers = {std::nullopt};
    Action(win, "RecordApplication1")->trigger();
    desktop.textAnswers = {QString("2026-01-05"), std::nullopt};
    Action(win, "RecordApplication1")->trigger();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "applications.tnv"));
}

TEST_F(ApplicationsCommandTest, AFailedWriteIsShownAndTheOldFileStaysWhole) {
    RecordAsSent({2026, 1, 5}, "January");
    const std::string old = folder.Read("applications.tnv");
    quillmark::test::MakeReadOnly(folder / "applications.tnv");
    TForm1& win = Open();
    desktop.textAnswers = {QString("2026-02-05"), QString("February")};
    Action(win, "RecordApplication1")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.contains("applications.tnv"));
    EXPECT_EQ(folder.Read("applications.tnv"), old);
}

TEST_F(ApplicationsCommandTest, RemoveAsksAndOnlyYesRemoves) {
    RecordAsSent({2026, 1, 5}, "January");
    RecordAsSent({2026, 2, 5}, "February");
    TForm1& win = Open();
    desktop.textAnswers = {QString("1")};
    desktop.yesNoAnswers = {false};
    Action(win, "RemoveApplication1")->trigger();
    ASSERT_EQ(desktop.textPrompts.size(), 1u);
    EXPECT_EQ(desktop.textPrompts[0], "2");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    EXPECT_TRUE(desktop.messages[0].text.startsWith(
        "Remove application 1 of 2026-01-05 \"January\" (3 QSOs) from the record?"));
    EXPECT_EQ(Recorded().size(), 2u);

    desktop.textAnswers = {QString("1")};
    desktop.yesNoAnswers = {true};
    Action(win, "RemoveApplication1")->trigger();
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].name, "February");
}

// Spain is pending in an application sent, Japan's Mixed and 20M are granted, Japan's CW and
// SAT are new.
TEST_F(ApplicationsCommandTest, ProgressShowsThreeDistinctColoursWithTheirLegend) {
    quillmark::QsoGroups sent;
    sent.single.Append(kSpain);
    quillmark::RecordApplication(folder.path(), sent, {2026, 1, 5}, "January");
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n20M,Japan\r\n");
    TForm1& win = Open();
    AwardProgressWindow* progress = OpenProgress(win);
    ASSERT_NE(progress, nullptr);
    QTableWidget* grid = progress->Grid();
    ASSERT_EQ(grid->verticalHeaderItem(1)->text(), "Spain");
    const QColor granted = grid->item(0, 0)->background().color();
    const QColor pending = grid->item(1, 0)->background().color();
    const QColor fresh = grid->item(0, 1)->background().color();
    EXPECT_EQ(granted, kGrantedSlotColour);
    EXPECT_EQ(pending, kPendingSlotColour);
    EXPECT_EQ(fresh, kNewSlotColour);
    EXPECT_NE(granted, pending);
    EXPECT_NE(pending, fresh);
    EXPECT_NE(granted, fresh);

    const QLabel* legend = progress->findChild<QLabel*>("LegendPending");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->text(), "pending in an application sent");
    EXPECT_EQ(legend->palette().color(QPalette::Window), kPendingSlotColour);
    EXPECT_EQ(progress->findChild<QLabel*>("LegendGranted")->text(), "granted");
    EXPECT_EQ(progress->findChild<QLabel*>("LegendNew")->text(), "new credit");
    EXPECT_EQ(progress->findChild<QLabel*>("Summary")->text(),
              "DXCC Challenge: 2 band slots.\n"
              "New credits: 0 entities, 2 mode credits, 0 band credits.\n"
              "Pending in applications sent: 3 slots not granted yet.");
}

// An open award progress window follows what the menu records, removes and clears.
TEST_F(ApplicationsCommandTest, AnOpenProgressWindowFollowsTheApplicationsAndCredits) {
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n");
    TForm1& win = Open();
    AwardProgressWindow* progress = OpenProgress(win);
    ASSERT_NE(progress, nullptr);
    QTableWidget* grid = progress->Grid();
    ASSERT_EQ(grid->verticalHeaderItem(1)->text(), "Spain");
    const auto spainMixed = [grid] { return grid->item(1, 0)->background().color(); };
    const auto japanMixed = [grid] { return grid->item(0, 0)->background().color(); };
    EXPECT_EQ(spainMixed(), kNewSlotColour);

    desktop.textAnswers = {QString("2026-01-05"), QString("January")};
    Action(win, "RecordApplication1")->trigger();
    EXPECT_EQ(spainMixed(), kPendingSlotColour);

    desktop.textAnswers = {QString("1")};
    desktop.yesNoAnswers = {false};
    Action(win, "RemoveApplication1")->trigger();
    EXPECT_EQ(spainMixed(), kPendingSlotColour);
    desktop.textAnswers = {QString("1")};
    desktop.yesNoAnswers = {true};
    Action(win, "RemoveApplication1")->trigger();
    EXPECT_EQ(spainMixed(), kNewSlotColour);

    EXPECT_EQ(japanMixed(), kGrantedSlotColour);
    desktop.yesNoAnswers = {true};
    Action(win, "ClearGrantedCredits1")->trigger();
    EXPECT_EQ(japanMixed(), kNewSlotColour);
    EXPECT_TRUE(progress->isVisible());
}

TEST_F(ApplicationsCommandTest, AfterAnImportTheQsosNotCreditedAreListedAndShowTheirLine) {
    RecordAsSent({2026, 1, 5}, "January");
    RecordAsSent({2026, 12, 16}, "Today's");
    const std::filesystem::path log =
        folder.Write("credits.adi",
                     "<EOH>\n<CALL:4>JA1A<DXCC:3>339<BAND:3>20M<MODE:2>CW"
                     "<CREDIT_GRANTED:24>DXCC,DXCC_BAND,DXCC_MODE<EOR>\n");
    TForm1& win = Open();
    desktop.fileAnswers = {QString::fromStdString(log.string())};
    Action(win, "ImportGrantedCredits1")->trigger();
    auto* reconcile = win.findChild<ReconcileWindow*>("Reconcile");
    ASSERT_NE(reconcile, nullptr);
    EXPECT_TRUE(reconcile->isVisible());
    // Only the application sent before the import's day is answered.
    EXPECT_EQ(reconcile->findChild<QLabel*>("Counts")->text(),
              "Application 1 of 2026-01-05 \"January\": 1 QSOs credited, 2 not credited yet");
    QListWidget* list = reconcile->NotCredited();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("Application 1  No.     1 (single)"));

    desktop.messages.clear();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text,
              "Application 1 of 2026-01-05 \"January\"\nNo. 3, from the multiple-QSO list:\n" +
                  QString::fromStdString(kJapanSat));
}

// The desk granted Spain and nothing of Japan: marked answered, Japan's slots are needed again
// and its QSOs are listed as refused; answered again by mistake, the application is reopened.
TEST_F(ApplicationsCommandTest, AnsweredAsksTheDateAndAYesThenReopensOnAnotherYes) {
    RecordAsSent({2026, 1, 5}, "January");
    folder.Write("granted_credits.tnv", "Mixed,Spain\r\nCW,Spain\r\n40M,Spain\r\n");
    TForm1& win = Open();
    AwardProgressWindow* progress = OpenProgress(win);
    ASSERT_NE(progress, nullptr);
    const auto japanMixed = [progress] {
        return progress->Grid()->item(0, 0)->background().color();
    };
    EXPECT_EQ(japanMixed(), kPendingSlotColour);

    desktop.textAnswers = {QString("1"), QString("2026-03-01")};
    desktop.yesNoAnswers = {false};
    Action(win, "AnswerApplication1")->trigger();
    ASSERT_EQ(desktop.textPrompts.size(), 2u);
    EXPECT_EQ(desktop.textPrompts[0], "1");
    EXPECT_EQ(desktop.textPrompts[1], "2026-12-16");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    EXPECT_TRUE(desktop.messages[0].text.startsWith(
        "Mark application 1 of 2026-01-05 \"January\" as answered on 2026-03-01?\nBy the "
        "granted credits imported, 1 of its QSOs are credited and 2 refused"))
        << desktop.messages[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / "application_states.tnv"));

    desktop.textAnswers = {QString("1"), QString("2026-03-01")};
    desktop.yesNoAnswers = {true};
    Action(win, "AnswerApplication1")->trigger();
    EXPECT_EQ(japanMixed(), kNewSlotColour);
    Action(win, "ReconcileApplications1")->trigger();
    auto* reconcile = win.findChild<ReconcileWindow*>("Reconcile");
    ASSERT_NE(reconcile, nullptr);
    EXPECT_EQ(reconcile->findChild<QLabel*>("Counts")->text(),
              "Application 1 of 2026-01-05 \"January\", answered 2026-03-01: 1 QSOs credited, 2 "
              "refused");
    ASSERT_EQ(reconcile->NotCredited()->count(), 2);
    EXPECT_TRUE(reconcile->NotCredited()->item(0)->text().startsWith(
        "Application 1  refused  No.     2 (single)"));
    reconcile->close();

    desktop.messages.clear();
    desktop.textAnswers = {QString("1")};
    desktop.yesNoAnswers = {true};
    Action(win, "AnswerApplication1")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.startsWith(
        "Open application 1 of 2026-01-05 \"January\" again? It is marked answered on "
        "2026-03-01."));
    EXPECT_EQ(japanMixed(), kPendingSlotColour);
}

TEST_F(ApplicationsCommandTest, ADamagedLineIsNamedOnceAndTheRestStillCounts) {
    RecordAsSent({2026, 1, 5}, "January");
    folder.Write("applications.tnv", folder.Read("applications.tnv") + "garbage without tabs\r\n");
    TForm1& win = Open();
    Action(win, "ReconcileApplications1")->trigger();
    ASSERT_GE(desktop.messages.size(), 1u);
    EXPECT_TRUE(
        desktop.messages[0].text.startsWith("1 line of applications.tnv skipped:\nLine 4: "))
        << desktop.messages[0].text.toStdString();
    auto* reconcile = win.findChild<ReconcileWindow*>("Reconcile");
    ASSERT_NE(reconcile, nullptr);
    EXPECT_EQ(reconcile->NotCredited()->count(), 3);
}

}  // namespace
