// What a screen reader hears: every control by its own label, a list row as its QSO.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeView>

#include "award_progress_window.h"
#include "form_controls.h"
#include "reconcile_window.h"
#include "sheet_check_window.h"
#include "storage/applications_file.h"
#include "window_fixture.h"

namespace {

QString NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : "(none)";
}

// The label a control is announced with (the relation Orca reads for a combo box).
QString LabelOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        return "(none)";
    }
    const auto labels = accessible->relations(QAccessible::Label);
    return labels.isEmpty() ? "(no label)" : labels.first().first->text(QAccessible::Name);
}

// The name of a cell of a list or table as the accessibility interface reports it.
QString CellName(QAbstractItemView* view, int row, int column) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    if (accessible == nullptr || accessible->tableInterface() == nullptr) {
        return "(no table)";
    }
    QAccessibleInterface* cell = accessible->tableInterface()->cellAt(row, column);
    return cell != nullptr ? cell->text(QAccessible::Name) : "(no cell)";
}

QString FirstRowName(QAbstractItemView* view) {
    return CellName(view, 0, 0);
}

class AccessibleNamesTest : public WindowTest {
  protected:
    AccessibleNamesTest() {
        folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "JA1ABC", "Japan")}));
        folder.Write("qsl_2.tnv", FileText({QsoLineOf("2M", "SAT", "EA1AA", "Spain")}));
        folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    }
};

TEST_F(AccessibleNamesTest, EveryFieldAndListHasANameOfItsOwn) {
    TForm1& win = OpenActive();
    const std::pair<QWidget*, const char*> named[] = {{Edit3(win), "Call"},
                                                      {Edit4(win), "Year"},
                                                      {Edit5(win), "Month"},
                                                      {Edit6(win), "Day"},
                                                      {ListBox2(win), "Single QSO on the QSL"},
                                                      {ListBox3(win), "Multiple QSOs on the QSL"}};
    for (const auto& [control, name] : named) {
        EXPECT_EQ(NameOf(control), name) << control->objectName().toStdString();
    }
    // On Linux a combo box is announced by its value and the label it is related to.
    const std::pair<QWidget*, const char*> labelled[] = {{Edit3(win), "Call"},
                                                         {ComboBox3(win), "Country"},
                                                         {Edit4(win), "Year:"},
                                                         {ComboBox1(win), "Band"},
                                                         {ComboBox2(win), "Mode"}};
    for (const auto& [control, label] : labelled) {
        EXPECT_EQ(LabelOf(control), label) << control->objectName().toStdString();
    }
}

TEST_F(AccessibleNamesTest, AListRowIsReadAsItsQso) {
    TForm1& win = OpenActive();
    EXPECT_EQ(FirstRowName(ListBox2(win)), "JA1ABC, Japan, 20M CW, 08-01-02");
    EXPECT_EQ(FirstRowName(ListBox3(win)), "EA1AA, Spain, 2M SAT, 08-01-02");
}

TEST_F(AccessibleNamesTest, TheFindingsAndTheGridFollowTheSameRule) {
    TForm1& win = OpenActive();
    FindControl<QAction>(win, "Checktherecordsheets1")->trigger();
    auto* findings = win.findChild<SheetCheckWindow*>();
    ASSERT_NE(findings, nullptr);
    EXPECT_EQ(NameOf(findings->Findings()), "Findings");
    EXPECT_EQ(LabelOf(findings->LevelFilter()), "Show:");
    EXPECT_EQ(FirstRowName(findings->Findings()),
              "No. 2, warning: a satellite QSO counts for Mixed and SAT only: for no band award "
              "and not for the Challenge");

    FindControl<QAction>(win, "Awardprogress1")->trigger();
    auto* progress = win.findChild<AwardProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(NameOf(progress->Grid()), "Award progress");
    EXPECT_EQ(NameOf(progress->SlotQsos()), "QSOs of the slot");
}

// A slot's colour says its state; heard, the state follows the count.
TEST_F(AccessibleNamesTest, AGridCellSaysItsStateAfterItsCount) {
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n");
    TForm1& win = OpenActive();
    FindControl<QAction>(win, "Awardprogress1")->trigger();
    auto* progress = win.findChild<AwardProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    auto column = [](const char* name) {
        return static_cast<int>(quillmark::AwardColumnOfName(name).value());
    };
    QTableWidget* grid = progress->Grid();
    ASSERT_EQ(grid->verticalHeaderItem(0)->text(), "Japan");
    EXPECT_EQ(CellName(grid, 0, column("Mixed")), "1, granted");
    EXPECT_EQ(CellName(grid, 0, column("CW")), "1, new credit");
    EXPECT_EQ(CellName(grid, 0, column("PHONE")), "0, none");
}

// The slot list and the reconciliation read a QSO as the main lists do, not as its columns.
TEST_F(AccessibleNamesTest, TheSlotListAndTheReconciliationReadTheirQsos) {
    quillmark::QsoGroups groups;
    groups.single.Append(QsoLineOf("20M", "CW", "JA1ABC", "Japan"));
    groups.multiple.Append(QsoLineOf("2M", "SAT", "EA1AA", "Spain"));
    quillmark::RecordApplication(folder.path(), groups, {2026, 1, 5}, "January");
    TForm1& win = OpenActive();
    FindControl<QAction>(win, "Awardprogress1")->trigger();
    auto* progress = win.findChild<AwardProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    progress->ShowSlotQsos(0, static_cast<int>(quillmark::AwardColumnOfName("20M").value()));
    EXPECT_EQ(FirstRowName(progress->SlotQsos()), "No. 1, JA1ABC, Japan, 20M CW, 08-01-02");

    FindControl<QAction>(win, "ReconcileApplications1")->trigger();
    auto* reconcile = win.findChild<ReconcileWindow*>();
    ASSERT_NE(reconcile, nullptr);
    EXPECT_EQ(FirstRowName(reconcile->NotCredited()),
              "Application 1, No. 1, JA1ABC, Japan, 20M CW, 08-01-02");
}

}  // namespace
