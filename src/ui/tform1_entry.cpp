// Manual entry and editing of QSOs: the entry fields, their keys and checks, Add, Edit QSO,
// Apply and Cancel.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/errors.h"
#include "desktop.h"
#include "entities/callsign_lookup.h"
#include "entry/manual_entry.h"
#include "group_document.h"
#include "tform1.h"
#include "ui_text.h"

using quillmark::GroupKind;

namespace {

/// Passes the entry fields' key and focus events to the window without taking over the
/// window's own event filter.
class EntryEventFilter : public QObject {
  public:
    using Handler = std::function<bool(QObject*, QEvent*)>;
    EntryEventFilter(Handler handler, QObject* parent)
        : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // While the window is being destroyed its fields still send events (focus, hide); by
        // then it is no longer a TForm1, and its handlers would work on members already gone.
        if (qobject_cast<TForm1*>(parent()) == nullptr) {
            return false;
        }
        return handler_(watched, event);
    }

  private:
    Handler handler_;
};

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Field text as the single-byte text the lines are made of.
std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Only a move to another control counts as leaving a field: a menu, a pop-up or another
// window taking the focus for a while does not.
bool LeavesTheField(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

constexpr const char* kInvalidData = "All data must be valid !";
constexpr const char* kEditedLineGone =
    "The QSO opened for editing is no longer in its list,\nso there is nothing to replace.\n"
    "The fields are kept: press Add to store them as a new QSO.";

}  // namespace

void TForm1::ConnectEntryHandlers() {
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(EditQSO1, &QAction::triggered, this, &TForm1::EditQSO1Click);
    connect(EditQSO2, &QAction::triggered, this, &TForm1::EditQSO2Click);

    // The call is kept in capitals whether typed or pasted.
    connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString upper = text;
        for (QChar& c : upper) {
            c = c.toUpper();
        }
        if (upper != text) {
            const int cursor = Edit3->cursorPosition();
            Edit3->setText(upper);
            Edit3->setCursorPosition(cursor);
        }
    });

    // Digits only, pasted text included. The length limit lives in the validator rather than
    // in the field, so a stepped year of 10000 shows whole and the check can refuse it.
    const std::pair<QLineEdit*, int> dateFields[] = {{Edit4, 4}, {Edit5, 2}, {Edit6, 2}};
    for (const auto& [field, digits] : dateFields) {
        field->setMaxLength(32767);
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString("[0-9]{0,%1}").arg(digits)), field));
    }

    auto* filter = new EntryEventFilter(
        [this](QObject* watched, QEvent* event) { return EntryEvent(watched, event); }, this);
    for (QObject* field :
         {static_cast<QObject*>(Edit3), static_cast<QObject*>(ComboBox3),
          static_cast<QObject*>(Edit4), static_cast<QObject*>(Edit5), static_cast<QObject*>(Edit6),
          static_cast<QObject*>(ComboBox1), static_cast<QObject*>(ComboBox2)}) {
        field->installEventFilter(filter);
    }
    if (ComboBox3->lineEdit() != nullptr) {
        ComboBox3->lineEdit()->installEventFilter(filter);
    }
}

bool TForm1::EntryEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Edit3) {
            return Edit3KeyPress(key);
        }
        if (watched == ComboBox3 || watched == ComboBox3->lineEdit()) {
            return ComboBox3KeyPress(key);
        }
        if (watched == Edit4) {
            return Edit4KeyDown(key) || Edit4KeyPress(key);
        }
        if (watched == Edit5) {
            return Edit5KeyDown(key) || Edit5KeyPress(key);
        }
        if (watched == Edit6) {
            return Edit6KeyDown(key) || Edit6KeyPress(key);
        }
        if (watched == ComboBox1) {
            return ComboBox1KeyPress(key);
        }
        if (watched == ComboBox2) {
            return ComboBox2KeyPress(key);
        }
        return false;
    }
    if (!keepingFocus_ && LeavesTheField(event)) {
        if (watched == Edit3) {
            Edit3Exit();
        } else if (watched == ComboBox3) {
            ComboBox3Exit();
        } else if (watched == Edit4) {
            Edit4Exit();
        } else if (watched == Edit5) {
            Edit5Exit();
        } else if (watched == Edit6) {
            edit6Exit();
        }
    }
    return false;
}

// ---- Keys ----

bool TForm1::Edit3KeyPress(QKeyEvent* event) {
    if (!IsEnter(event) || Edit3->text().isEmpty()) {
        return false;
    }
    ComboBox3->setFocus(Qt::TabFocusReason);
    return true;
}

bool TForm1::ComboBox3KeyPress(QKeyEvent* event) {
    if (!IsEnter(event)) {
        return false;
    }
    Edit4->setFocus(Qt::TabFocusReason);
    return true;
}

namespace {

// The date fields refuse letters, blanks and every other character that is not a digit.
bool RefuseNonDigit(QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint() || event->modifiers() & Qt::ControlModifier) {
        return false;  // editing and clipboard keys; the validator vets pasted text
    }
    for (QChar c : text) {
        if (!quillmark::IsDateFieldCharacter(c.toLatin1())) {
            QApplication::beep();
            return true;
        }
    }
    return false;
}

}  // namespace

bool TForm1::Edit4KeyPress(QKeyEvent* event) {
    if (IsEnter(event)) {
        Edit5->setFocus(Qt::TabFocusReason);
        return true;
    }
    return RefuseNonDigit(event);
}

bool TForm1::Edit5KeyPress(QKeyEvent* event) {
    if (IsEnter(event)) {
        Edit6->setFocus(Qt::TabFocusReason);
        return true;
    }
    return RefuseNonDigit(event);
}

bool TForm1::Edit6KeyPress(QKeyEvent* event) {
    if (IsEnter(event)) {
        ComboBox1->setFocus(Qt::TabFocusReason);
        return true;
    }
    return RefuseNonDigit(event);
}

bool TForm1::ComboBox1KeyPress(QKeyEvent* event) {
    if (!IsEnter(event)) {
        return false;
    }
    ComboBox2->setFocus(Qt::TabFocusReason);
    return true;
}

bool TForm1::ComboBox2KeyPress(QKeyEvent* event) {
    if (!IsEnter(event)) {
        return false;
    }
    // While an edit is open Add is hidden: Enter finishes the edit instead of adding a copy.
    if (entryMode_ == EntryMode::Editing) {
        Button7Click();
    } else {
        Button5Click();
    }
    return true;
}

namespace {

std::optional<quillmark::StepDirection> ArrowStep(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        return quillmark::StepDirection::Up;
    }
    if (event->key() == Qt::Key_Down) {
        return quillmark::StepDirection::Down;
    }
    return std::nullopt;
}

}  // namespace

bool TForm1::Edit4KeyDown(QKeyEvent* event) {
    auto step = ArrowStep(event);
    if (step) {
        Edit4->setText(FromLatin1(quillmark::StepYear(Latin1(Edit4->text()), *step)));
    }
    return step.has_value();
}

bool TForm1::Edit5KeyDown(QKeyEvent* event) {
    auto step = ArrowStep(event);
    if (step) {
        Edit5->setText(FromLatin1(quillmark::StepMonth(Latin1(Edit5->text()), *step)));
    }
    return step.has_value();
}

bool TForm1::Edit6KeyDown(QKeyEvent* event) {
    auto step = ArrowStep(event);
    if (step) {
        Edit6->setText(FromLatin1(quillmark::StepDay(Latin1(Edit6->text()), *step)));
    }
    return step.has_value();
}

// ---- Leaving the fields ----

void TForm1::FocusAfterMessage(QWidget* field) {
    field->setFocus(Qt::OtherFocusReason);
    // The window gets its activation back only after the box has gone, and activation puts
    // the focus in Call: the field is remembered for that moment.
    if (!isActiveWindow()) {
        focusOnActivation_ = field;
    }
}

void TForm1::KeepFocusIn(QWidget* field) {
    keepingFocus_ = true;
    field->setFocus(Qt::OtherFocusReason);
    keepingFocus_ = false;
}

void TForm1::Edit3Exit() {
    ComboBox3->setCurrentIndex(0);
    const std::string call = Latin1(Edit3->text());
    if (call.empty()) {
        return;
    }
    const quillmark::CountrySelection found =
        quillmark::FindEntityByCall(job_.entities, job_.countries, call);
    ComboBox3->setCurrentIndex(static_cast<int>(found.index));
}

void TForm1::ComboBox3Exit() {
    // A name typed in another letter case is that name: it takes the list's spelling.
    const int index = ComboBox3->findText(ComboBox3->currentText(), Qt::MatchFixedString);
    if (index >= 0 && ComboBox3->itemText(index) != ComboBox3->currentText()) {
        ComboBox3->setCurrentIndex(index);
    }
}

void TForm1::Edit4Exit() {
    if (!quillmark::YearAcceptable(Latin1(Edit4->text()))) {
        KeepFocusIn(Edit4);
    }
}

void TForm1::Edit5Exit() {
    const quillmark::DateFieldCheck check = quillmark::CheckMonth(Latin1(Edit5->text()));
    Edit5->setText(FromLatin1(check.text));
    if (!check.acceptable) {
        KeepFocusIn(Edit5);
    }
}

void TForm1::edit6Exit() {
    const quillmark::DateFieldCheck check = quillmark::CheckDay(Latin1(Edit6->text()));
    Edit6->setText(FromLatin1(check.text));
    if (!check.acceptable) {
        KeepFocusIn(Edit6);
    }
}

// ---- Add, Edit QSO, Apply, Cancel ----

bool TForm1::DateFieldsAcceptable() {
    // A click on Add or Apply happens even when leaving a date field sent the focus back, so
    // the fields are checked once more before they go into a line.
    if (!quillmark::YearAcceptable(Latin1(Edit4->text()))) {
        Edit4->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (QLineEdit* field : {Edit5, Edit6}) {
        const quillmark::DateFieldCheck check = field == Edit5
                                                    ? quillmark::CheckMonth(Latin1(field->text()))
                                                    : quillmark::CheckDay(Latin1(field->text()));
        field->setText(FromLatin1(check.text));
        if (!check.acceptable) {
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool TForm1::CheckEntryFields() {
    // A click on Add does not always leave the Country field first.
    ComboBox3Exit();
    const quillmark::EntryProblem problem =
        quillmark::CheckEntry(Latin1(Edit3->text()), Latin1(ComboBox3->currentText()));
    if (problem != quillmark::EntryProblem::None) {
        desktop_.ShowMessage(this, "Error", kInvalidData, MessageIcon::Error);
        FocusAfterMessage(problem == quillmark::EntryProblem::Call ? static_cast<QWidget*>(Edit3)
                                                                   : ComboBox3);
        return false;
    }
    return DateFieldsAcceptable();
}

void TForm1::ResetCallAndCountry() {
    Edit3->clear();
    Edit3->setFocus(Qt::OtherFocusReason);
    ComboBox3->setCurrentIndex(0);
}

void TForm1::Button5Click() {
    if (!CheckEntryFields()) {
        return;
    }
    // A band or mode left unselected by the edit of a QSO outside the lists (a 23CM line)
    // would give a line without a band, which the single list cannot place.
    for (QComboBox* choice : {ComboBox1, ComboBox2}) {
        if (choice->currentIndex() < 0) {
            desktop_.ShowMessage(this, "Error", kInvalidData, MessageIcon::Error);
            FocusAfterMessage(choice);
            return;
        }
    }
    const quillmark::QsoLine line = quillmark::BuildEntryLine(
        {Latin1(Edit3->text()), Latin1(ComboBox3->currentText()), Latin1(Edit4->text()),
         Latin1(Edit5->text()), Latin1(Edit6->text()), Latin1(ComboBox1->currentText()),
         Latin1(ComboBox2->currentText())});

    const GroupKind kind = RadioButton1->isChecked() ? GroupKind::Single : GroupKind::Multiple;
    if (!document_->Add(kind, line).Changed()) {
        return;
    }
    SelectFirstEqual(kind, line);
    if (kind == GroupKind::Single) {
        ResetCallAndCountry();
    } else {
        // The next QSO of the same card differs by its date, band or mode only.
        Edit6->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::EditQSO1Click() {
    EditQSO(GroupKind::Single);
}

void TForm1::EditQSO2Click() {
    EditQSO(GroupKind::Multiple);
}

void TForm1::EditQSO(GroupKind kind) {
    const int row = SelectedRow(kind);
    if (row < 0) {
        desktop_.ShowMessage(this, "Error", kSelectFirstText, MessageIcon::Error);
        return;
    }
    editGroup_ = kind;
    editedIndex_ = static_cast<size_t>(row);
    editedLine_ = job_.groups.Of(kind)[editedIndex_];
    const quillmark::EntryFields fields = quillmark::FieldsFromLine(editedLine_, Today());

    Edit3->setText(FromLatin1(fields.call));
    const int country = ComboBox3->findText(FromLatin1(fields.country), Qt::MatchFixedString);
    ComboBox3->setCurrentIndex(country);
    if (country < 0) {
        // A stored name the list lacks stays in view, so Apply keeps it instead of blanking it.
        ComboBox3->setEditText(FromLatin1(fields.country));
    }
    Edit4->setText(FromLatin1(fields.year));
    Edit5->setText(FromLatin1(fields.month));
    Edit6->setText(FromLatin1(fields.day));
    ComboBox1->setCurrentIndex(
        ComboBox1->findText(FromLatin1(fields.band), Qt::MatchExactly | Qt::MatchCaseSensitive));
    ComboBox2->setCurrentIndex(
        ComboBox2->findText(FromLatin1(fields.mode), Qt::MatchExactly | Qt::MatchCaseSensitive));

    entryMode_ = EntryMode::Editing;
    Button5->hide();
    Button7->show();
    Button8->show();
    (kind == GroupKind::Single ? RadioButton1 : RadioButton2)->setChecked(true);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
}

void TForm1::EndEdit() {
    entryMode_ = EntryMode::Adding;
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    Button5->show();
    Button7->hide();
    Button8->hide();
}

void TForm1::Button7Click() {
    if (!CheckEntryFields()) {
        return;
    }
    // The line Edit QSO opened is replaced, wherever the selection has gone since.
    const std::optional<size_t> old =
        quillmark::LocateEditedLine(job_.groups.Of(editGroup_), editedIndex_, editedLine_);
    if (!old) {
        desktop_.ShowMessage(this, "Error", kEditedLineGone, MessageIcon::Error);
        EndEdit();
        return;
    }
    // A band or mode the lists do not offer (an imported 6M) is kept as it was stored.
    const quillmark::EntryFields stored = quillmark::FieldsFromLine(editedLine_, Today());
    const quillmark::QsoLine line = quillmark::BuildEntryLine(
        {Latin1(Edit3->text()), Latin1(ComboBox3->currentText()), Latin1(Edit4->text()),
         Latin1(Edit5->text()), Latin1(Edit6->text()),
         ComboBox1->currentIndex() >= 0 ? Latin1(ComboBox1->currentText()) : stored.band,
         ComboBox2->currentIndex() >= 0 ? Latin1(ComboBox2->currentText()) : stored.mode});

    const quillmark::GroupCommandResult replaced = document_->ReplaceEdited(editGroup_, *old, line);
    if (!replaced.Changed()) {
        return;
    }
    const int row = SelectFirstEqual(editGroup_, line);
    if (replaced.Failed()) {
        // The list holds the corrected line now; the edit stays open on it, so a second
        // Apply stores it once the file can be written.
        editedLine_ = line;
        editedIndex_ = static_cast<size_t>(std::max(row, 0));
        return;
    }
    ResetCallAndCountry();
    EndEdit();
}

void TForm1::Button8Click() {
    EndEdit();
    ResetCallAndCountry();
}
