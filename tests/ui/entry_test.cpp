#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "entry/manual_entry.h"
#include "form_controls.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

// The line manual entry stores (71 characters with a two-digit month and day).
std::string EntryLine(std::string_view band, std::string_view mode, std::string_view call,
                      std::string_view country, std::string_view date = "08-01-02") {
    auto fit = [](std::string_view text, size_t width) {
        std::string field(text.substr(0, width));
        field.resize(width, ' ');
        return field;
    };
    std::string bandField = "    " + std::string(band);
    return bandField.substr(bandField.size() - 4) + " " + fit(mode, 6) + std::string(date) + " " +
           fit(call, 16) + fit(country, 35);
}

class EntryTest : public WindowTest {
  protected:
    static QWidget* Focused() { return QApplication::focusWidget(); }

    // A key pressed and released where the keyboard focus is.
    static void Key(int key, const QString& text = {}) {
        QWidget* target = Focused();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        if (Focused() != nullptr) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(Focused(), &release);
        }
        ProcessEvents();
    }

    static void Type(const QString& text) {
        for (QChar c : text) {
            Key(c.toUpper().unicode(), QString(c));
        }
    }

    static void Enter() { Key(Qt::Key_Return); }

    // The user tabs or clicks into a field.
    static void Focus(QWidget* field) {
        field->setFocus(Qt::TabFocusReason);
        ProcessEvents();
    }

    // A field emptied and filled by typing.
    static void Fill(QLineEdit* field, const QString& text) {
        Focus(field);
        field->clear();
        Type(text);
    }

    // Fills every entry field; the country is left to the lookup when empty.
    void EnterQso(const QString& call, const QString& year, const QString& month,
                  const QString& day, const QString& band, const QString& mode) {
        Fill(Edit3(*form), call);
        Focus(ComboBox3(*form));  // leaving Call runs the lookup
        Edit4(*form)->setText(year);
        Edit5(*form)->setText(month);
        Edit6(*form)->setText(day);
        ComboBox1(*form)->setCurrentText(band);
        ComboBox2(*form)->setCurrentText(mode);
    }

    std::vector<std::string> Group(GroupKind kind) const { return form->Groups().Of(kind).Lines(); }

    // A right-click on the row, then "Edit QSO" from the list's pop-up menu.
    void OpenEdit(GroupKind kind, int row) {
        Focus(form->ListOf(kind));
        form->SelectRow(kind, row);
        (kind == GroupKind::Single ? EditQSO1(*form) : EditQSO2(*form))->trigger();
        ProcessEvents();
    }

    bool Editing() const { return form->CurrentEntryMode() == TForm1::EntryMode::Editing; }
};

// ---- Add ----

TEST_F(EntryTest, AddToSingleInsertsInOrderAppendsToTheFileAndClearsCall) {
    const std::string forty = QsoLineOf("40M", "CW", "Q1B", "Italy");
    const std::string ten = QsoLineOf("10M", "CW", "Q1C", "Italy");
    folder.Write("qsl_1.tnv", FileText({forty, ten}));
    TForm1& win = OpenActive();

    EnterQso("ik0abc", "2008", "01", "02", "20M", "PHONE");
    EXPECT_EQ(Edit3(win)->text(), "IK0ABC");
    EXPECT_EQ(ComboBox3(win)->currentText(), "Italy");
    Button5(win)->click();
    ProcessEvents();

    const std::string added = EntryLine("20M", "PHONE", "IK0ABC", "Italy");
    ASSERT_EQ(added.size(), 71u);
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{forty, added, ten}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{forty, ten, added}));
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
    EXPECT_EQ(Edit3(win)->text(), "");
    EXPECT_EQ(Focused(), Edit3(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "?????");
    EXPECT_EQ(Edit4(win)->text(), "2008");
    EXPECT_EQ(ComboBox1(win)->currentText(), "20M");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, AddOfAnEqualLineSelectsTheEarlierOne) {
    const std::string line = EntryLine("20M", "CW", "Q1A", "Italy");
    folder.Write("qsl_1.tnv", FileText({line}));
    TForm1& win = OpenActive();
    EnterQso("Q1A", "2008", "01", "02", "20M", "CW");
    ComboBox3(win)->setCurrentText("Italy");
    Button5(win)->click();
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{line, line}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 0);
}

TEST_F(EntryTest, AddToMultipleKeepsCallAndCountryForTheNextQsoOfTheCard) {
    TForm1& win = OpenActive();
    RadioButton2(win)->setChecked(true);
    EnterQso("DL1ABC", "2008", "03", "04", "40M", "CW");
    const QString country = ComboBox3(win)->currentText();
    ASSERT_NE(country, "?????");
    Button5(win)->click();
    ProcessEvents();
    EXPECT_EQ(Focused(), Edit6(win));
    Fill(Edit6(win), "05");
    Focus(ComboBox2(win));
    Enter();  // Enter in Mode adds

    const std::string name = country.toStdString();
    const std::vector<std::string> expected{EntryLine("40M", "CW", "DL1ABC", name, "08-03-04"),
                                            EntryLine("40M", "CW", "DL1ABC", name, "08-03-05")};
    EXPECT_EQ(Group(GroupKind::Multiple), expected);
    EXPECT_EQ(FileLines("qsl_2.tnv"), expected);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [2 QSOs]");
    EXPECT_EQ(Edit3(win)->text(), "DL1ABC");
    EXPECT_EQ(ComboBox3(win)->currentText(), country);
    EXPECT_EQ(Focused(), Edit6(win));
}

TEST_F(EntryTest, AddRefusesAnEmptyCallOrUnknownCountry) {
    struct Case {
        QString call;
        QString country;
        bool focusOnCall;
    } cases[] = {{"", "Italy", true}, {"", "?????", true}, {"Q9ZZZ", "?????", false}};
    TForm1& win = OpenActive();
    for (const auto& c : cases) {
        desktop.messages.clear();
        Edit3(win)->setText(c.call);
        ComboBox3(win)->setCurrentText(c.country);
        Focus(Edit6(win));
        Button5(win)->click();
        ProcessEvents();
        ASSERT_EQ(desktop.messages.size(), 1u) << c.call.toStdString();
        EXPECT_EQ(desktop.messages[0].caption, "Error");
        EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(Focused(), c.focusOnCall ? static_cast<QWidget*>(Edit3(win))
                                           : static_cast<QWidget*>(ComboBox3(win)));
    }
    EXPECT_TRUE(Group(GroupKind::Single).empty());
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [0 QSOs]");
}

TEST_F(EntryTest, AddStoresATypedOrEmptiedCountryAsItStands) {
    TForm1& win = OpenActive();
    EnterQso("Q1A", "2008", "01", "02", "20M", "CW");
    Focus(ComboBox3(win));
    ComboBox3(win)->setEditText("Atlantis, the sunken island of the west");
    Button5(win)->click();
    EnterQso("Q1B", "2008", "01", "02", "20M", "CW");
    ComboBox3(win)->setEditText("");
    Button5(win)->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{
                  EntryLine("20M", "CW", "Q1A", "Atlantis, the sunken island of the west"),
                  EntryLine("20M", "CW", "Q1B", "")}));
    EXPECT_EQ(Group(GroupKind::Single)[0].substr(36), "Atlantis, the sunken island of the ");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, AddWhenTheFileCannotBeWrittenKeepsTheLineAndSaysWhy) {
    TForm1& win = OpenActive();
    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
    EnterQso("IK0ABC", "2008", "01", "02", "20M", "CW");
    Button5(win)->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(Group(GroupKind::Single).size(), 1u);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
}

// ---- Keys and focus ----

TEST_F(EntryTest, EnterWalksTheFieldsAndAddsInMode) {
    TForm1& win = OpenActive();
    Focus(Edit3(win));
    Enter();  // an empty call goes nowhere
    EXPECT_EQ(Focused(), Edit3(win));
    Type("ik0abc");
    EXPECT_EQ(Edit3(win)->text(), "IK0ABC");
    Enter();
    EXPECT_TRUE(ComboBox3(win)->isAncestorOf(Focused()) || Focused() == ComboBox3(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "Italy");
    Enter();
    EXPECT_EQ(Focused(), Edit4(win));
    Enter();
    EXPECT_EQ(Focused(), Edit5(win));
    Edit5(win)->clear();
    Type("7");
    Enter();
    EXPECT_EQ(Edit5(win)->text(), "07");
    EXPECT_EQ(Focused(), Edit6(win));
    Enter();
    EXPECT_EQ(Focused(), ComboBox1(win));
    Enter();
    EXPECT_EQ(Focused(), ComboBox2(win));
    Enter();
    ASSERT_EQ(Group(GroupKind::Single).size(), 1u);
    EXPECT_EQ(quillmark::MonthOf(Group(GroupKind::Single)[0]), "07");
    EXPECT_EQ(Focused(), Edit3(win));
}

TEST_F(EntryTest, DateFieldsTakeDigitsOnly) {
    TForm1& win = OpenActive();
    Fill(Edit4(win), "2a0 0-8.");
    EXPECT_EQ(Edit4(win)->text(), "2008");
    Type("9");  // a fifth digit does not fit
    EXPECT_EQ(Edit4(win)->text(), "2008");
    // Pasted text goes through the same gate.
    Fill(Edit5(win), "");
    QApplication::clipboard()->setText("1x");
    Edit5(win)->paste();
    EXPECT_EQ(Edit5(win)->text(), "");
    QApplication::clipboard()->setText("11");
    Edit5(win)->paste();
    EXPECT_EQ(Edit5(win)->text(), "11");
}

TEST_F(EntryTest, ArrowKeysStepTheDateFields) {
    struct Case {
        QLineEdit* (*field)(const TForm1&);
        QString before;
        int key;
        QString after;
    } cases[] = {
        {&Edit4, "", Qt::Key_Up, "2009"},      {&Edit4, "", Qt::Key_Down, "2007"},
        {&Edit4, "9999", Qt::Key_Up, "10000"}, {&Edit5, "12", Qt::Key_Up, "01"},
        {&Edit5, "01", Qt::Key_Down, "12"},    {&Edit5, "", Qt::Key_Up, "01"},
        {&Edit5, "", Qt::Key_Down, "12"},      {&Edit5, "8", Qt::Key_Up, "09"},
        {&Edit6, "31", Qt::Key_Up, "01"},      {&Edit6, "01", Qt::Key_Down, "31"},
        {&Edit6, "", Qt::Key_Up, "01"},        {&Edit6, "", Qt::Key_Down, "31"},
    };
    TForm1& win = OpenActive();
    for (const auto& c : cases) {
        QLineEdit* field = c.field(win);
        Focus(field);
        field->setText(c.before);
        Key(c.key);
        EXPECT_EQ(field->text(), c.after) << c.before.toStdString();
        field->setText("01");  // acceptable everywhere except the year, set next round
        Edit4(win)->setText("2008");
    }
}

TEST_F(EntryTest, ADateFieldCannotBeLeftUntilItsValueIsAcceptable) {
    struct Case {
        QLineEdit* (*field)(const TForm1&);
        QString text;
        bool leaves;
        QString shown;
    } cases[] = {
        {&Edit4, "208", false, "208"},  {&Edit4, "10000", false, "10000"},
        {&Edit4, "2008", true, "2008"}, {&Edit5, "13", false, "13"},
        {&Edit5, "", false, ""},        {&Edit5, "0", false, "00"},
        {&Edit5, "7", true, "07"},      {&Edit6, "32", false, "32"},
        {&Edit6, "31", true, "31"},     {&Edit6, "3", true, "03"},
    };
    TForm1& win = OpenActive();
    Edit5(win)->setText("02");  // day 31 is accepted in any month
    for (const auto& c : cases) {
        QLineEdit* field = c.field(win);
        Focus(field);
        field->setText(c.text);
        Focus(Edit3(win));
        EXPECT_EQ(Focused() == Edit3(win), c.leaves) << c.text.toStdString();
        EXPECT_EQ(field->text(), c.shown) << c.text.toStdString();
        field->setText(field == Edit4(win) ? "2008" : "02");
        Focus(Edit3(win));
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, TwoRefusedDateFieldsDoNotFightOverTheFocus) {
    TForm1& win = OpenActive();
    Edit5(win)->setText("");
    Focus(Edit4(win));
    Edit4(win)->setText("208");
    Focus(Edit5(win));  // the year sends the focus back; the empty month is never entered
    EXPECT_EQ(Focused(), Edit4(win));
    EXPECT_EQ(Edit5(win)->text(), "");
    Fill(Edit4(win), "2008");
    Focus(Edit5(win));
    EXPECT_EQ(Focused(), Edit5(win));
    Focus(Edit4(win));
    EXPECT_EQ(Focused(), Edit5(win));
}

TEST_F(EntryTest, AClickOnAddDoesNotStoreADateTheFieldRefused) {
    TForm1& win = OpenActive();
    EnterQso("IK0ABC", "2008", "01", "02", "20M", "CW");
    Focus(Edit5(win));
    Edit5(win)->setText("13");
    Button5(win)->click();  // the click happens although the focus went back
    EXPECT_TRUE(Group(GroupKind::Single).empty());
    EXPECT_EQ(Focused(), Edit5(win));
}

TEST_F(EntryTest, LeavingTheCallLooksItsCountryUp) {
    TForm1& win = OpenActive();
    Fill(Edit3(win), "IK0ABC");
    Focus(Edit4(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "Italy");
    // A country chosen by hand is replaced by the next lookup; an empty call gives "?????".
    ComboBox3(win)->setCurrentText("Japan");
    Focus(Edit3(win));
    Focus(Edit4(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "Italy");
    Fill(Edit3(win), "");
    Focus(Edit4(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "?????");
}

// ---- Edit QSO, Apply, Cancel ----

TEST_F(EntryTest, EditQsoWithoutSelectionSaysSo) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1A", "Italy")}));
    TForm1& win = OpenActive();
    for (QAction* edit : {EditQSO1(win), EditQSO2(win)}) {
        desktop.messages.clear();
        edit->trigger();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, "You must select QSO first !");
        EXPECT_EQ(desktop.messages[0].caption, "Error");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(Editing());
        EXPECT_TRUE(Button5(win)->isVisible());
    }
}

TEST_F(EntryTest, EditQsoFillsTheFieldsAndSwapsTheButtons) {
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("6M", "RTTY", "Q1A", "italy", "50-12-31"),
                                        QsoLineOf("20M", "PHONE", "Q1B", "Italy", "51-01-09")}));
    // A stored year after today's year is of the century before: 50 opens as 1950 in 2026.
    clock = [] { return std::chrono::sys_days{std::chrono::year(2026) / 6 / 1}; };
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Edit3(win)->text(), "Q1A");
    EXPECT_EQ(ComboBox3(win)->currentText(), "Italy");
    EXPECT_EQ(Edit4(win)->text(), "1950");
    EXPECT_EQ(Edit5(win)->text(), "12");
    EXPECT_EQ(Edit6(win)->text(), "31");
    EXPECT_EQ(ComboBox1(win)->currentText(), "6M");
    EXPECT_EQ(ComboBox2(win)->currentText(), "RTTY");
    EXPECT_FALSE(Button5(win)->isVisible());
    EXPECT_TRUE(Button7(win)->isVisible());
    EXPECT_TRUE(Button8(win)->isVisible());
    EXPECT_TRUE(RadioButton2(win)->isChecked());
    EXPECT_FALSE(RadioButton1(win)->isEnabled());
    EXPECT_FALSE(RadioButton2(win)->isEnabled());

    // A second Edit QSO loads the newly selected line in its place.
    OpenEdit(GroupKind::Multiple, 1);
    EXPECT_EQ(Edit3(win)->text(), "Q1B");
    EXPECT_EQ(Edit4(win)->text(), "1951");
    EXPECT_EQ(ComboBox1(win)->currentText(), "20M");
    EXPECT_EQ(ComboBox2(win)->currentText(), "PHONE");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, ApplyPutsACorrectedSingleQsoAtItsNewPlace) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("20M", "CW", "Q1B", "Italy");
    const std::string c = QsoLineOf("10M", "CW", "Q1C", "Italy");
    folder.Write("qsl_1.tnv", FileText({a, b, c}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    ComboBox1(win)->setCurrentText("15M");
    Button7(win)->click();
    ProcessEvents();

    const std::string corrected = EntryLine("15M", "CW", "Q1A", "Italy");
    const std::vector<std::string> expected{b, corrected, c};
    EXPECT_EQ(Group(GroupKind::Single), expected);
    EXPECT_EQ(FileLines("qsl_1.tnv"), expected);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Button5(win)->isVisible());
    EXPECT_FALSE(Button7(win)->isVisible());
    EXPECT_FALSE(Button8(win)->isVisible());
    EXPECT_TRUE(RadioButton1(win)->isEnabled());
    EXPECT_TRUE(RadioButton1(win)->isChecked());
    EXPECT_EQ(Edit3(win)->text(), "");
    EXPECT_EQ(Focused(), Edit3(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "?????");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, ApplyMovesACorrectedMultipleQsoToTheEnd) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("40M", "CW", "Q1A", "Italy", "08-01-03");
    folder.Write("qsl_2.tnv", FileText({a, b}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    Edit6(win)->setText("04");
    Button7(win)->click();
    const std::vector<std::string> expected{b, EntryLine("40M", "CW", "Q1A", "Italy", "08-01-04")};
    EXPECT_EQ(Group(GroupKind::Multiple), expected);
    EXPECT_EQ(FileLines("qsl_2.tnv"), expected);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    EXPECT_TRUE(RadioButton2(win)->isChecked());
    EXPECT_TRUE(RadioButton2(win)->isEnabled());
}

TEST_F(EntryTest, ApplyReplacesTheOpenedLineWhereverTheSelectionWent) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("20M", "CW", "Q1B", "Italy");
    const std::string m = QsoLineOf("20M", "CW", "Q1M", "Italy");
    folder.Write("qsl_1.tnv", FileText({a, b}));
    folder.Write("qsl_2.tnv", FileText({m}));
    TForm1& win = OpenActive();

    OpenEdit(GroupKind::Single, 0);
    win.SelectRow(GroupKind::Single, 1);  // the user selects another line meanwhile
    Edit3(win)->setText("Q1X");
    Button7(win)->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{EntryLine("40M", "CW", "Q1X", "Italy"), b}));

    // A click in the other list clears the selection; the opened line is still the one.
    OpenEdit(GroupKind::Single, 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ListBox3(win)->viewport(), &press);
    ProcessEvents();
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), -1);
    Edit3(win)->setText("Q1Y");
    Button7(win)->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{EntryLine("40M", "CW", "Q1X", "Italy"),
                                        EntryLine("20M", "CW", "Q1Y", "Italy")}));
    EXPECT_EQ(Group(GroupKind::Multiple), (std::vector<std::string>{m}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, ApplyRefusesWhenTheOpenedLineIsGone) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("20M", "CW", "Q1B", "Italy");
    folder.Write("qsl_1.tnv", FileText({a, b}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    // The opened QSO goes to the multiple group before Apply.
    MoveQSOtoMultipleQSOsGroup1(win)->trigger();
    ProcessEvents();
    Edit3(win)->setText("Q1X");
    Button7(win)->click();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.startsWith("The QSO opened for editing is no longer"));
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{b}));
    EXPECT_EQ(Group(GroupKind::Multiple), (std::vector<std::string>{a}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{b}));
    // The edit ends with the corrections still in the fields, ready for Add.
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Button5(win)->isVisible());
    EXPECT_EQ(Edit3(win)->text(), "Q1X");
}

TEST_F(EntryTest, EnterInModeWhileEditingAppliesInsteadOfAddingACopy) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    folder.Write("qsl_2.tnv", FileText({a}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    Focus(ComboBox2(win));
    ComboBox2(win)->setCurrentText("PHONE");
    Enter();
    EXPECT_EQ(Group(GroupKind::Multiple),
              (std::vector<std::string>{EntryLine("40M", "PHONE", "Q1A", "Italy")}));
    EXPECT_FALSE(Editing());
}

TEST_F(EntryTest, ApplyKeepsATypedCountryAndAStoredNameTheListLacks) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Neverland");
    const std::string b = QsoLineOf("20M", "CW", "Q1B", "Italy");
    folder.Write("qsl_2.tnv", FileText({a, b}));
    TForm1& win = OpenActive();

    OpenEdit(GroupKind::Multiple, 0);
    EXPECT_EQ(ComboBox3(win)->currentIndex(), -1);
    EXPECT_EQ(ComboBox3(win)->currentText(), "Neverland");
    Button7(win)->click();
    EXPECT_EQ(Group(GroupKind::Multiple).back(), EntryLine("40M", "CW", "Q1A", "Neverland"));

    OpenEdit(GroupKind::Multiple, 0);
    ComboBox3(win)->setEditText("Atlantis");
    Button7(win)->click();
    EXPECT_EQ(Group(GroupKind::Multiple).back(), EntryLine("20M", "CW", "Q1B", "Atlantis"));
}

TEST_F(EntryTest, AnUnlistedBandSurvivesEditAndApply) {
    // 23 cm sorts like any band but is not offered in the list.
    const std::string unlisted = QsoLineOf("23CM", "CW", "Q1A", "Italy");
    const std::string two = QsoLineOf("2M", "CW", "Q1B", "Italy");
    folder.Write("qsl_1.tnv", FileText({unlisted, two}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    ASSERT_EQ(ComboBox1(win)->currentIndex(), -1);
    Edit3(win)->setText("Q1Z");
    Button7(win)->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{EntryLine("23CM", "CW", "Q1Z", "Italy"), two}));
    EXPECT_TRUE(desktop.messages.empty());

    // Add with no band chosen cannot make a line without a band.
    EnterQso("IK0ABC", "2008", "01", "02", "", "CW");
    ComboBox1(win)->setCurrentIndex(-1);
    Button5(win)->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
    EXPECT_EQ(Focused(), ComboBox1(win));
    EXPECT_EQ(Group(GroupKind::Single).size(), 2u);
}

TEST_F(EntryTest, AfterTheInvalidDataBoxTheFocusStaysInCountryWhenTheWindowIsActiveAgain) {
    TForm1& win = OpenActive();
    // The box takes the activation while it is up; the window gets it back after.
    QWidget box;
    desktop.whileShowing = [&box] {
        box.show();
        QApplication::setActiveWindow(&box);
        ProcessEvents();
    };
    Fill(Edit3(win), "Q1ABC");
    ComboBox3(win)->setCurrentIndex(0);
    Button5(win)->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
    box.hide();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    EXPECT_EQ(Focused(), ComboBox3(win));

    // Only once: the next activation puts the focus in Call again.
    QApplication::setActiveWindow(nullptr);
    ProcessEvents();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    EXPECT_EQ(Focused(), Edit3(win));
}

TEST_F(EntryTest, CountryCompletesAndTakesTheListsSpellingWithoutRegardToCase) {
    TForm1& win = OpenActive();
    QComboBox* country = ComboBox3(win);
    EXPECT_EQ(country->completer()->caseSensitivity(), Qt::CaseInsensitive);
    country->completer()->setCompletionPrefix("sVALB");
    EXPECT_EQ(country->completer()->currentCompletion(), "Svalbard");

    const std::pair<const char*, const char*> cases[] = {
        {"italy", "Italy"}, {"ITALY", "Italy"}, {"Atlantis", "Atlantis"}};
    for (const auto& [typed, shown] : cases) {
        Focus(country);
        country->setEditText(typed);
        Focus(Edit4(win));
        EXPECT_EQ(country->currentText(), shown) << typed;
    }
    // Add takes the list's spelling too, without leaving the field first.
    Fill(Edit3(win), "Q1ABC");
    Focus(country);
    country->setEditText("italy");
    Button5(win)->click();
    ASSERT_EQ(Group(GroupKind::Single).size(), 1u);
    EXPECT_NE(Group(GroupKind::Single)[0].find("Italy"), std::string::npos);
}

TEST_F(EntryTest, TheCountryDropDownShowsTheLongestNameWholeAndTheFieldKeepsItsSize) {
    TForm1& win = OpenActive();
    QComboBox* country = ComboBox3(win);
    int longest = 0;
    const QFontMetrics metrics(country->view()->font());
    for (int i = 0; i < country->count(); ++i) {
        longest = std::max(longest, metrics.horizontalAdvance(country->itemText(i)));
    }
    EXPECT_GT(country->view()->minimumWidth(), longest);
    EXPECT_EQ(country->width(), 126);
}

TEST_F(EntryTest, ApplyWithInvalidDataKeepsTheEditOpen) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("40M", "CW", "Q1A", "Italy")}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    ComboBox3(win)->setCurrentIndex(0);
    Button7(win)->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
    EXPECT_EQ(Focused(), ComboBox3(win));
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(Button7(win)->isVisible());
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{QsoLineOf("40M", "CW", "Q1A", "Italy")}));
}

TEST_F(EntryTest, CancelEndsTheEditAndTouchesNothing) {
    const std::string a = QsoLineOf("40M", "RTTY", "Q1A", "Italy", "07-05-06");
    folder.Write("qsl_2.tnv", FileText({a}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    Button8(win)->click();
    ProcessEvents();
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Button5(win)->isVisible());
    EXPECT_FALSE(Button7(win)->isVisible());
    EXPECT_FALSE(Button8(win)->isVisible());
    EXPECT_TRUE(RadioButton1(win)->isEnabled());
    EXPECT_TRUE(RadioButton2(win)->isEnabled());
    EXPECT_TRUE(RadioButton2(win)->isChecked());
    EXPECT_EQ(Edit3(win)->text(), "");
    EXPECT_EQ(Focused(), Edit3(win));
    EXPECT_EQ(ComboBox3(win)->currentText(), "?????");
    EXPECT_EQ(Edit4(win)->text(), "2007");
    EXPECT_EQ(Edit5(win)->text(), "05");
    EXPECT_EQ(ComboBox2(win)->currentText(), "RTTY");
    EXPECT_EQ(Group(GroupKind::Multiple), (std::vector<std::string>{a}));
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{a}));
}

TEST_F(EntryTest, ApplyThatCannotWriteKeepsTheEditOnTheCorrectedLine) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    folder.Write("qsl_1.tnv", FileText({a}));
    TForm1& win = OpenActive();
    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
    OpenEdit(GroupKind::Single, 0);
    Edit3(win)->setText("Q1X");
    Button7(win)->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(Editing());
    const std::string corrected = EntryLine("40M", "CW", "Q1X", "Italy");
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{corrected}));

    // Once the file can be written again, a second Apply stores the line once.
    std::filesystem::permissions(folder / "qsl_1.tnv", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    Button7(win)->click();
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{corrected}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{corrected}));
    EXPECT_FALSE(Editing());
}

}  // namespace
