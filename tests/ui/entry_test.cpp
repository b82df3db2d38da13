#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/manual_entry.h"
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
    // Opens the window shown and active, so focus changes reach the fields as they do for
    // the user.
    TForm1& OpenActive() {
        TForm1& win = Open();
        win.show();
        win.activateWindow();
        QApplication::setActiveWindow(&win);
        ProcessEvents();
        return win;
    }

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
        Fill(form->Edit3, call);
        Focus(form->ComboBox3);  // leaving Call runs the lookup
        form->Edit4->setText(year);
        form->Edit5->setText(month);
        form->Edit6->setText(day);
        form->ComboBox1->setCurrentText(band);
        form->ComboBox2->setCurrentText(mode);
    }

    std::vector<std::string> Group(GroupKind kind) const { return form->Groups().Of(kind).Lines(); }

    // A right-click on the row, then "Edit QSO" from the list's pop-up menu.
    void OpenEdit(GroupKind kind, int row) {
        Focus(form->ListOf(kind));
        form->SelectRow(kind, row);
        (kind == GroupKind::Single ? form->EditQSO1 : form->EditQSO2)->trigger();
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
    EXPECT_EQ(win.Edit3->text(), "IK0ABC");
    EXPECT_EQ(win.ComboBox3->currentText(), "Italy");
    win.Button5->click();
    ProcessEvents();

    const std::string added = EntryLine("20M", "PHONE", "IK0ABC", "Italy");
    ASSERT_EQ(added.size(), 71u);
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{forty, added, ten}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
    EXPECT_EQ(win.Label3->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{forty, ten, added}));
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
    EXPECT_EQ(win.Edit3->text(), "");
    EXPECT_EQ(Focused(), win.Edit3);
    EXPECT_EQ(win.ComboBox3->currentText(), "?????");
    EXPECT_EQ(win.Edit4->text(), "2008");
    EXPECT_EQ(win.ComboBox1->currentText(), "20M");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, AddOfAnEqualLineSelectsTheEarlierOne) {
    const std::string line = EntryLine("20M", "CW", "Q1A", "Italy");
    folder.Write("qsl_1.tnv", FileText({line}));
    TForm1& win = OpenActive();
    EnterQso("Q1A", "2008", "01", "02", "20M", "CW");
    win.ComboBox3->setCurrentText("Italy");
    win.Button5->click();
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{line, line}));
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 0);
}

TEST_F(EntryTest, AddToMultipleKeepsCallAndCountryForTheNextQsoOfTheCard) {
    TForm1& win = OpenActive();
    win.RadioButton2->setChecked(true);
    EnterQso("DL1ABC", "2008", "03", "04", "40M", "CW");
    const QString country = win.ComboBox3->currentText();
    ASSERT_NE(country, "?????");
    win.Button5->click();
    ProcessEvents();
    EXPECT_EQ(Focused(), win.Edit6);
    Fill(win.Edit6, "05");
    Focus(win.ComboBox2);
    Enter();  // Enter in Mode adds

    const std::string name = country.toStdString();
    const std::vector<std::string> expected{EntryLine("40M", "CW", "DL1ABC", name, "08-03-04"),
                                            EntryLine("40M", "CW", "DL1ABC", name, "08-03-05")};
    EXPECT_EQ(Group(GroupKind::Multiple), expected);
    EXPECT_EQ(FileLines("qsl_2.tnv"), expected);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    EXPECT_EQ(win.Label4->text(), "Multiple QSOs on the QSL [2 QSOs]");
    EXPECT_EQ(win.Edit3->text(), "DL1ABC");
    EXPECT_EQ(win.ComboBox3->currentText(), country);
    EXPECT_EQ(Focused(), win.Edit6);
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
        win.Edit3->setText(c.call);
        win.ComboBox3->setCurrentText(c.country);
        Focus(win.Edit6);
        win.Button5->click();
        ProcessEvents();
        ASSERT_EQ(desktop.messages.size(), 1u) << c.call.toStdString();
        EXPECT_EQ(desktop.messages[0].caption, "Error");
        EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(Focused(), c.focusOnCall ? static_cast<QWidget*>(win.Edit3)
                                           : static_cast<QWidget*>(win.ComboBox3));
    }
    EXPECT_TRUE(Group(GroupKind::Single).empty());
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(win.Label3->text(), "Single QSO on the QSL [0 QSOs]");
}

TEST_F(EntryTest, AddStoresATypedOrEmptiedCountryAsItStands) {
    TForm1& win = OpenActive();
    EnterQso("Q1A", "2008", "01", "02", "20M", "CW");
    Focus(win.ComboBox3);
    win.ComboBox3->setEditText("Atlantis, the sunken island of the west");
    win.Button5->click();
    EnterQso("Q1B", "2008", "01", "02", "20M", "CW");
    win.ComboBox3->setEditText("");
    win.Button5->click();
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
    win.Button5->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(Group(GroupKind::Single).size(), 1u);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
}

// ---- Keys and focus ----

TEST_F(EntryTest, EnterWalksTheFieldsAndAddsInMode) {
    TForm1& win = OpenActive();
    Focus(win.Edit3);
    Enter();  // an empty call goes nowhere
    EXPECT_EQ(Focused(), win.Edit3);
    Type("ik0abc");
    EXPECT_EQ(win.Edit3->text(), "IK0ABC");
    Enter();
    EXPECT_TRUE(win.ComboBox3->isAncestorOf(Focused()) || Focused() == win.ComboBox3);
    EXPECT_EQ(win.ComboBox3->currentText(), "Italy");
    Enter();
    EXPECT_EQ(Focused(), win.Edit4);
    Enter();
    EXPECT_EQ(Focused(), win.Edit5);
    win.Edit5->clear();
    Type("7");
    Enter();
    EXPECT_EQ(win.Edit5->text(), "07");
    EXPECT_EQ(Focused(), win.Edit6);
    Enter();
    EXPECT_EQ(Focused(), win.ComboBox1);
    Enter();
    EXPECT_EQ(Focused(), win.ComboBox2);
    Enter();
    ASSERT_EQ(Group(GroupKind::Single).size(), 1u);
    EXPECT_EQ(quillmark::MonthOf(Group(GroupKind::Single)[0]), "07");
    EXPECT_EQ(Focused(), win.Edit3);
}

TEST_F(EntryTest, DateFieldsTakeDigitsOnly) {
    TForm1& win = OpenActive();
    Fill(win.Edit4, "2a0 0-8.");
    EXPECT_EQ(win.Edit4->text(), "2008");
    Type("9");  // a fifth digit does not fit
    EXPECT_EQ(win.Edit4->text(), "2008");
    // Pasted text goes through the same gate.
    Fill(win.Edit5, "");
    QApplication::clipboard()->setText("1x");
    win.Edit5->paste();
    EXPECT_EQ(win.Edit5->text(), "");
    QApplication::clipboard()->setText("11");
    win.Edit5->paste();
    EXPECT_EQ(win.Edit5->text(), "11");
}

TEST_F(EntryTest, ArrowKeysStepTheDateFields) {
    struct Case {
        QLineEdit* TForm1::*field;
        QString before;
        int key;
        QString after;
    } cases[] = {
        {&TForm1::Edit4, "", Qt::Key_Up, "2009"},      {&TForm1::Edit4, "", Qt::Key_Down, "2007"},
        {&TForm1::Edit4, "9999", Qt::Key_Up, "10000"}, {&TForm1::Edit5, "12", Qt::Key_Up, "01"},
        {&TForm1::Edit5, "01", Qt::Key_Down, "12"},    {&TForm1::Edit5, "", Qt::Key_Up, "01"},
        {&TForm1::Edit5, "", Qt::Key_Down, "12"},      {&TForm1::Edit5, "8", Qt::Key_Up, "09"},
        {&TForm1::Edit6, "31", Qt::Key_Up, "01"},      {&TForm1::Edit6, "01", Qt::Key_Down, "31"},
        {&TForm1::Edit6, "", Qt::Key_Up, "01"},        {&TForm1::Edit6, "", Qt::Key_Down, "31"},
    };
    TForm1& win = OpenActive();
    for (const auto& c : cases) {
        QLineEdit* field = win.*c.field;
        Focus(field);
        field->setText(c.before);
        Key(c.key);
        EXPECT_EQ(field->text(), c.after) << c.before.toStdString();
        field->setText("01");  // acceptable everywhere except the year, set next round
        win.Edit4->setText("2008");
    }
}

TEST_F(EntryTest, ADateFieldCannotBeLeftUntilItsValueIsAcceptable) {
    struct Case {
        QLineEdit* TForm1::*field;
        QString text;
        bool leaves;
        QString shown;
    } cases[] = {
        {&TForm1::Edit4, "208", false, "208"},  {&TForm1::Edit4, "10000", false, "10000"},
        {&TForm1::Edit4, "2008", true, "2008"}, {&TForm1::Edit5, "13", false, "13"},
        {&TForm1::Edit5, "", false, ""},        {&TForm1::Edit5, "0", false, "00"},
        {&TForm1::Edit5, "7", true, "07"},      {&TForm1::Edit6, "32", false, "32"},
        {&TForm1::Edit6, "31", true, "31"},     {&TForm1::Edit6, "3", true, "03"},
    };
    TForm1& win = OpenActive();
    win.Edit5->setText("02");  // day 31 is accepted in any month
    for (const auto& c : cases) {
        QLineEdit* field = win.*c.field;
        Focus(field);
        field->setText(c.text);
        Focus(win.Edit3);
        EXPECT_EQ(Focused() == win.Edit3, c.leaves) << c.text.toStdString();
        EXPECT_EQ(field->text(), c.shown) << c.text.toStdString();
        field->setText(field == win.Edit4 ? "2008" : "02");
        Focus(win.Edit3);
    }
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, TwoRefusedDateFieldsDoNotFightOverTheFocus) {
    TForm1& win = OpenActive();
    win.Edit5->setText("");
    Focus(win.Edit4);
    win.Edit4->setText("208");
    Focus(win.Edit5);  // the year sends the focus back; the empty month is never entered
    EXPECT_EQ(Focused(), win.Edit4);
    EXPECT_EQ(win.Edit5->text(), "");
    Fill(win.Edit4, "2008");
    Focus(win.Edit5);
    EXPECT_EQ(Focused(), win.Edit5);
    Focus(win.Edit4);
    EXPECT_EQ(Focused(), win.Edit5);
}

TEST_F(EntryTest, AClickOnAddDoesNotStoreADateTheFieldRefused) {
    TForm1& win = OpenActive();
    EnterQso("IK0ABC", "2008", "01", "02", "20M", "CW");
    Focus(win.Edit5);
    win.Edit5->setText("13");
    win.Button5->click();  // the click happens although the focus went back
    EXPECT_TRUE(Group(GroupKind::Single).empty());
    EXPECT_EQ(Focused(), win.Edit5);
}

TEST_F(EntryTest, LeavingTheCallLooksItsCountryUp) {
    TForm1& win = OpenActive();
    Fill(win.Edit3, "IK0ABC");
    Focus(win.Edit4);
    EXPECT_EQ(win.ComboBox3->currentText(), "Italy");
    // A country chosen by hand is replaced by the next lookup; an empty call gives "?????".
    win.ComboBox3->setCurrentText("Japan");
    Focus(win.Edit3);
    Focus(win.Edit4);
    EXPECT_EQ(win.ComboBox3->currentText(), "Italy");
    Fill(win.Edit3, "");
    Focus(win.Edit4);
    EXPECT_EQ(win.ComboBox3->currentText(), "?????");
}

// ---- Edit QSO, Apply, Cancel ----

TEST_F(EntryTest, EditQsoWithoutSelectionSaysSo) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1A", "Italy")}));
    TForm1& win = OpenActive();
    for (QAction* edit : {win.EditQSO1, win.EditQSO2}) {
        desktop.messages.clear();
        edit->trigger();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, "You must select QSO first !");
        EXPECT_EQ(desktop.messages[0].caption, "Error");
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(Editing());
        EXPECT_TRUE(win.Button5->isVisible());
    }
}

TEST_F(EntryTest, EditQsoFillsTheFieldsAndSwapsTheButtons) {
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("6M", "RTTY", "Q1A", "italy", "50-12-31"),
                                        QsoLineOf("20M", "PHONE", "Q1B", "Italy", "51-01-09")}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(win.Edit3->text(), "Q1A");
    EXPECT_EQ(win.ComboBox3->currentText(), "Italy");
    EXPECT_EQ(win.Edit4->text(), "2050");
    EXPECT_EQ(win.Edit5->text(), "12");
    EXPECT_EQ(win.Edit6->text(), "31");
    EXPECT_EQ(win.ComboBox1->currentIndex(), -1);  // 6M is not in the list
    EXPECT_EQ(win.ComboBox2->currentText(), "RTTY");
    EXPECT_FALSE(win.Button5->isVisible());
    EXPECT_TRUE(win.Button7->isVisible());
    EXPECT_TRUE(win.Button8->isVisible());
    EXPECT_TRUE(win.RadioButton2->isChecked());
    EXPECT_FALSE(win.RadioButton1->isEnabled());
    EXPECT_FALSE(win.RadioButton2->isEnabled());

    // A second Edit QSO loads the newly selected line in its place.
    OpenEdit(GroupKind::Multiple, 1);
    EXPECT_EQ(win.Edit3->text(), "Q1B");
    EXPECT_EQ(win.Edit4->text(), "1951");
    EXPECT_EQ(win.ComboBox1->currentText(), "20M");
    EXPECT_EQ(win.ComboBox2->currentText(), "PHONE");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, ApplyPutsACorrectedSingleQsoAtItsNewPlace) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("20M", "CW", "Q1B", "Italy");
    const std::string c = QsoLineOf("10M", "CW", "Q1C", "Italy");
    folder.Write("qsl_1.tnv", FileText({a, b, c}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    win.ComboBox1->setCurrentText("15M");
    win.Button7->click();
    ProcessEvents();

    const std::string corrected = EntryLine("15M", "CW", "Q1A", "Italy");
    const std::vector<std::string> expected{b, corrected, c};
    EXPECT_EQ(Group(GroupKind::Single), expected);
    EXPECT_EQ(FileLines("qsl_1.tnv"), expected);
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), 1);
    EXPECT_EQ(win.Label3->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(win.Button5->isVisible());
    EXPECT_FALSE(win.Button7->isVisible());
    EXPECT_FALSE(win.Button8->isVisible());
    EXPECT_TRUE(win.RadioButton1->isEnabled());
    EXPECT_TRUE(win.RadioButton1->isChecked());
    EXPECT_EQ(win.Edit3->text(), "");
    EXPECT_EQ(Focused(), win.Edit3);
    EXPECT_EQ(win.ComboBox3->currentText(), "?????");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EntryTest, ApplyMovesACorrectedMultipleQsoToTheEnd) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    const std::string b = QsoLineOf("40M", "CW", "Q1A", "Italy", "08-01-03");
    folder.Write("qsl_2.tnv", FileText({a, b}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    win.Edit6->setText("04");
    win.Button7->click();
    const std::vector<std::string> expected{b, EntryLine("40M", "CW", "Q1A", "Italy", "08-01-04")};
    EXPECT_EQ(Group(GroupKind::Multiple), expected);
    EXPECT_EQ(FileLines("qsl_2.tnv"), expected);
    EXPECT_EQ(win.SelectedRow(GroupKind::Multiple), 1);
    EXPECT_TRUE(win.RadioButton2->isChecked());
    EXPECT_TRUE(win.RadioButton2->isEnabled());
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
    win.Edit3->setText("Q1X");
    win.Button7->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{EntryLine("40M", "CW", "Q1X", "Italy"), b}));

    // A click in the other list clears the selection; the opened line is still the one.
    OpenEdit(GroupKind::Single, 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(win.ListBox3->viewport(), &press);
    ProcessEvents();
    EXPECT_EQ(win.SelectedRow(GroupKind::Single), -1);
    win.Edit3->setText("Q1Y");
    win.Button7->click();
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
    win.MoveQSOtoMultipleQSOsGroup1->trigger();
    ProcessEvents();
    win.Edit3->setText("Q1X");
    win.Button7->click();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.startsWith("The QSO opened for editing is no longer"));
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{b}));
    EXPECT_EQ(Group(GroupKind::Multiple), (std::vector<std::string>{a}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{b}));
    // The edit ends with the corrections still in the fields, ready for Add.
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(win.Button5->isVisible());
    EXPECT_EQ(win.Edit3->text(), "Q1X");
}

TEST_F(EntryTest, EnterInModeWhileEditingAppliesInsteadOfAddingACopy) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    folder.Write("qsl_2.tnv", FileText({a}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    Focus(win.ComboBox2);
    win.ComboBox2->setCurrentText("PHONE");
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
    EXPECT_EQ(win.ComboBox3->currentIndex(), -1);
    EXPECT_EQ(win.ComboBox3->currentText(), "Neverland");
    win.Button7->click();
    EXPECT_EQ(Group(GroupKind::Multiple).back(), EntryLine("40M", "CW", "Q1A", "Neverland"));

    OpenEdit(GroupKind::Multiple, 0);
    win.ComboBox3->setEditText("Atlantis");
    win.Button7->click();
    EXPECT_EQ(Group(GroupKind::Multiple).back(), EntryLine("20M", "CW", "Q1B", "Atlantis"));
}

TEST_F(EntryTest, AnUnlistedBandSurvivesEditAndApply) {
    const std::string six = QsoLineOf("6M", "CW", "Q1A", "Italy");
    const std::string two = QsoLineOf("2M", "CW", "Q1B", "Italy");
    folder.Write("qsl_1.tnv", FileText({six, two}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    ASSERT_EQ(win.ComboBox1->currentIndex(), -1);
    win.Edit3->setText("Q1Z");
    win.Button7->click();
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{EntryLine("6M", "CW", "Q1Z", "Italy"), two}));
    EXPECT_TRUE(desktop.messages.empty());

    // Add with no band chosen cannot make a line without a band.
    EnterQso("IK0ABC", "2008", "01", "02", "", "CW");
    win.ComboBox1->setCurrentIndex(-1);
    win.Button5->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
    EXPECT_EQ(Focused(), win.ComboBox1);
    EXPECT_EQ(Group(GroupKind::Single).size(), 2u);
}

TEST_F(EntryTest, ApplyWithInvalidDataKeepsTheEditOpen) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("40M", "CW", "Q1A", "Italy")}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Single, 0);
    win.ComboBox3->setCurrentIndex(0);
    win.Button7->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "All data must be valid !");
    EXPECT_EQ(Focused(), win.ComboBox3);
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(win.Button7->isVisible());
    EXPECT_EQ(Group(GroupKind::Single),
              (std::vector<std::string>{QsoLineOf("40M", "CW", "Q1A", "Italy")}));
}

TEST_F(EntryTest, CancelEndsTheEditAndTouchesNothing) {
    const std::string a = QsoLineOf("40M", "RTTY", "Q1A", "Italy", "07-05-06");
    folder.Write("qsl_2.tnv", FileText({a}));
    TForm1& win = OpenActive();
    OpenEdit(GroupKind::Multiple, 0);
    win.Button8->click();
    ProcessEvents();
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(win.Button5->isVisible());
    EXPECT_FALSE(win.Button7->isVisible());
    EXPECT_FALSE(win.Button8->isVisible());
    EXPECT_TRUE(win.RadioButton1->isEnabled());
    EXPECT_TRUE(win.RadioButton2->isEnabled());
    EXPECT_TRUE(win.RadioButton2->isChecked());
    EXPECT_EQ(win.Edit3->text(), "");
    EXPECT_EQ(Focused(), win.Edit3);
    EXPECT_EQ(win.ComboBox3->currentText(), "?????");
    EXPECT_EQ(win.Edit4->text(), "2007");
    EXPECT_EQ(win.Edit5->text(), "05");
    EXPECT_EQ(win.ComboBox2->currentText(), "RTTY");
    EXPECT_EQ(Group(GroupKind::Multiple), (std::vector<std::string>{a}));
    EXPECT_EQ(FileLines("qsl_2.tnv"), (std::vector<std::string>{a}));
}

TEST_F(EntryTest, ApplyThatCannotWriteKeepsTheEditOnTheCorrectedLine) {
    const std::string a = QsoLineOf("40M", "CW", "Q1A", "Italy");
    folder.Write("qsl_1.tnv", FileText({a}));
    TForm1& win = OpenActive();
    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
    OpenEdit(GroupKind::Single, 0);
    win.Edit3->setText("Q1X");
    win.Button7->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(Editing());
    const std::string corrected = EntryLine("40M", "CW", "Q1X", "Italy");
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{corrected}));

    // Once the file can be written again, a second Apply stores the line once.
    std::filesystem::permissions(folder / "qsl_1.tnv", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    win.Button7->click();
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(Group(GroupKind::Single), (std::vector<std::string>{corrected}));
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{corrected}));
    EXPECT_FALSE(Editing());
}

}  // namespace
