/*
 * Gives the window tests typed access to the main window's widgets, menus and actions by object
 * name, so a test can set a field or trigger an action without its own lookup. The short accessors
 * all go through FindControl, which searches below the form and records a failure when nothing
 * fits. Nothing is cached: a call looks the object up again, and the pointer is good only as long
 * as the form keeps the object. The functions are inline or templates, so several test files can
 * include the header without clashing definitions.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "award_progress_window.h"
#include "tform1.h"
#include "tform1_widgets.h"
#include "tform2.h"

/// A control of the main window, found by its name as the window gives it; a missing one
/// fails the test.
template <typename Control>
Control* FindControl(const TForm1& form, const char* name) {
    // findChild searches the whole tree below the form and needs both the name and the type to
    // fit. Asking for a QLabel named "Edit3" gives null just as a misspelt name does.
    auto* control = form.findChild<Control*>(name);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value, which a function
    // with a result cannot do. The failure is recorded and null is still returned, so a caller
    // that wants to stop there must assert on the pointer itself.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

/// Chooses "Award progress" in the main window's menu and gives the window it opened; none
/// fails the test.
inline AwardProgressWindow& OpenAwardProgressOf(TForm1& form) {
    // trigger() runs directly connected handlers before it returns, so the new window can be
    // looked up at once.
    FindControl<QAction>(form, "Awardprogress1")->trigger();
    auto* progress = form.findChild<AwardProgressWindow*>("AwardProgress");
    EXPECT_NE(progress, nullptr);
    return *progress;
}

/// A menu's entries as the user reads them: the captions without their mnemonic marks, "-" for
/// a separator.
inline QStringList MenuEntries(const QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // text() returns a copy, so removing the marks leaves the action's own caption as it is.
        // "&Open" comes out as "Open".
        texts << (action->isSeparator() ? "-" : action->text().remove('&'));
    }
    return texts;
}

// The window's controls by their form names, so tests read like the handlers.
inline QGroupBox* GroupBox4(const TForm1& form) {
    return FindControl<QGroupBox>(form, "GroupBox4");
}
inline QLabel* Label1(const TForm1& form) {
    return FindControl<QLabel>(form, "Label1");
}
// The call field, where entry starts: Enter stays here while it is empty, and the focus returns
// here after a QSO is added.
inline QLineEdit* Edit3(const TForm1& form) {
    return FindControl<QLineEdit>(form, "Edit3");
}
inline QLabel* Label2(const TForm1& form) {
    return FindControl<QLabel>(form, "Label2");
}
// Filled from the call during the walk through the fields: DL1ABC gives "Fed. Rep. of Germany".
inline QComboBox* ComboBox3(const TForm1& form) {
    return FindControl<QComboBox>(form, "ComboBox3");
}
inline QGroupBox* GroupBox2(const TForm1& form) {
    return FindControl<QGroupBox>(form, "GroupBox2");
}
inline QLabel* Label5(const TForm1& form) {
    return FindControl<QLabel>(form, "Label5");
}
inline QLineEdit* Edit4(const TForm1& form) {
    return FindControl<QLineEdit>(form, "Edit4");
}
inline QLabel* Label6(const TForm1& form) {
    return FindControl<QLabel>(form, "Label6");
}
inline QLineEdit* Edit5(const TForm1& form) {
    return FindControl<QLineEdit>(form, "Edit5");
}
inline QLabel* Label7(const TForm1& form) {
    return FindControl<QLabel>(form, "Label7");
}
inline QLineEdit* Edit6(const TForm1& form) {
    return FindControl<QLineEdit>(form, "Edit6");
}
inline QGroupBox* GroupBox3(const TForm1& form) {
    return FindControl<QGroupBox>(form, "GroupBox3");
}
inline QLabel* Label8(const TForm1& form) {
    return FindControl<QLabel>(form, "Label8");
}
inline QComboBox* ComboBox1(const TForm1& form) {
    return FindControl<QComboBox>(form, "ComboBox1");
}
inline QLabel* Label9(const TForm1& form) {
    return FindControl<QLabel>(form, "Label9");
}
// The mode, last stop of the Enter key: one more Enter here adds the QSO.
inline QComboBox* ComboBox2(const TForm1& form) {
    return FindControl<QComboBox>(form, "ComboBox2");
}
inline QGroupBox* GroupBox1(const TForm1& form) {
    return FindControl<QGroupBox>(form, "GroupBox1");
}
inline QRadioButton* RadioButton1(const TForm1& form) {
    return FindControl<QRadioButton>(form, "RadioButton1");
}
inline QRadioButton* RadioButton2(const TForm1& form) {
    return FindControl<QRadioButton>(form, "RadioButton2");
}
inline QPushButton* Button5(const TForm1& form) {
    return FindControl<QPushButton>(form, "Button5");
}
inline QPushButton* Button7(const TForm1& form) {
    return FindControl<QPushButton>(form, "Button7");
}
inline QPushButton* Button8(const TForm1& form) {
    return FindControl<QPushButton>(form, "Button8");
}
inline QPushButton* Button6(const TForm1& form) {
    return FindControl<QPushButton>(form, "Button6");
}
// Carries the count of the single list, as in "Single QSO on the QSL [2 QSOs]", so it has to
// change whenever that list does.
inline QLabel* Label3(const TForm1& form) {
    return FindControl<QLabel>(form, "Label3");
}
inline QListView* ListBox4(const TForm1& form) {
    return FindControl<QListView>(form, "ListBox4");
}
// Shows GroupKind::Single. Selecting a row here clears the selection in ListBox3, and the reverse,
// so the two lists never both show one.
inline QListView* ListBox2(const TForm1& form) {
    return FindControl<QListView>(form, "ListBox2");
}
inline QLabel* Label4(const TForm1& form) {
    return FindControl<QLabel>(form, "Label4");
}
// Shows GroupKind::Multiple, the list whose rows can be moved with Ctrl and the arrow keys.
inline QListView* ListBox3(const TForm1& form) {
    return FindControl<QListView>(form, "ListBox3");
}
// A widget type of the program's own, whose Text() gives the message shown; it is empty again once
// printing is done.
inline StatusPanel* StatusBar1(const TForm1& form) {
    return FindControl<StatusPanel>(form, "StatusBar1");
}
inline TForm2* Form2(const TForm1& form) {
    return FindControl<TForm2>(form, "Form2");
}
inline QMenu* File1(const TForm1& form) {
    return FindControl<QMenu>(form, "File1");
}
inline QAction* Startanewjob1(const TForm1& form) {
    return FindControl<QAction>(form, "Startanewjob1");
}
inline QAction* Exit1(const TForm1& form) {
    return FindControl<QAction>(form, "Exit1");
}
inline QMenu* Import1(const TForm1& form) {
    return FindControl<QMenu>(form, "Import1");
}
inline QAction* ImportdatafromADIFfile1(const TForm1& form) {
    return FindControl<QAction>(form, "ImportdatafromADIFfile1");
}
inline QMenu* GenerateRecordSheets1(const TForm1& form) {
    return FindControl<QMenu>(form, "GenerateRecordSheets1");
}
// Triggering this asks for the callsign and then for the printer, so a test must have both answers
// ready.
inline QAction* GeneratedirectlytoPrinter1(const TForm1& form) {
    return FindControl<QAction>(form, "GeneratedirectlytoPrinter1");
}
inline QAction* Generate1(const TForm1& form) {
    return FindControl<QAction>(form, "Generate1");
}
inline QAction* ToNotepadtextfile1(const TForm1& form) {
    return FindControl<QAction>(form, "ToNotepadtextfile1");
}
inline QAction* UseNotepadseparatedocforeachpage1(const TForm1& form) {
    return FindControl<QAction>(form, "UseNotepadseparatedocforeachpage1");
}
inline QAction* CopytoClipboard1(const TForm1& form) {
    return FindControl<QAction>(form, "CopytoClipboard1");
}
inline QMenu* Colors1(const TForm1& form) {
    return FindControl<QMenu>(form, "Colors1");
}
inline QAction* Linecolor11(const TForm1& form) {
    return FindControl<QAction>(form, "Linecolor11");
}
inline QAction* Linecolor21(const TForm1& form) {
    return FindControl<QAction>(form, "Linecolor21");
}
inline QMenu* Help1(const TForm1& form) {
    return FindControl<QMenu>(form, "Help1");
}
inline QAction* Helpfile1(const TForm1& form) {
    return FindControl<QAction>(form, "Helpfile1");
}
inline QAction* About1(const TForm1& form) {
    return FindControl<QAction>(form, "About1");
}
inline QMenu* PopupMenu1(const TForm1& form) {
    return FindControl<QMenu>(form, "PopupMenu1");
}
inline QAction* EditQSO1(const TForm1& form) {
    return FindControl<QAction>(form, "EditQSO1");
}
inline QAction* DeleteQSO1(const TForm1& form) {
    return FindControl<QAction>(form, "DeleteQSO1");
}
inline QAction* CopyCalltoClipboard1(const TForm1& form) {
    return FindControl<QAction>(form, "CopyCalltoClipboard1");
}
inline QAction* MoveQSOtoMultipleQSOsGroup1(const TForm1& form) {
    return FindControl<QAction>(form, "MoveQSOtoMultipleQSOsGroup1");
}
inline QMenu* PopupMenu2(const TForm1& form) {
    return FindControl<QMenu>(form, "PopupMenu2");
}
inline QAction* EditQSO2(const TForm1& form) {
    return FindControl<QAction>(form, "EditQSO2");
}
inline QAction* DeleteQSO2(const TForm1& form) {
    return FindControl<QAction>(form, "DeleteQSO2");
}
inline QAction* CopyCalltoClipboard2(const TForm1& form) {
    return FindControl<QAction>(form, "CopyCalltoClipboard2");
}
// Ctrl+Up does the same on the selected row of the multiple list. The selection moves with the
// row, so repeated moves carry one QSO along.
inline QAction* MoveQSOup1(const TForm1& form) {
    return FindControl<QAction>(form, "MoveQSOup1");
}
inline QAction* MoveQSOdown1(const TForm1& form) {
    return FindControl<QAction>(form, "MoveQSOdown1");
}
inline QAction* MoveQSOtoSingleQSOsgroup1(const TForm1& form) {
    return FindControl<QAction>(form, "MoveQSOtoSingleQSOsgroup1");
}
