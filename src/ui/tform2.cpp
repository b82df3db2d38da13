#include "tform2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "adif/adif_import.h"
#include "core/errors.h"
#include "desktop.h"
#include "group_document.h"
#include "ui_text.h"

using quillmark::ImportCallbacks;
using quillmark::ImportOptions;
using quillmark::ImportOutcome;
using quillmark::ImportResult;

namespace {

// How often a long run lets the windows repaint and take input.
constexpr qint64 kEventsIntervalMs = 30;

// The status line after a run: the records that had no DXCC code, when they were most of the
// rejections and the option that would take them was off; else nothing.
QString EntityFromCallHint(const quillmark::ImportResult& result, const ImportOptions& options) {
    size_t noCode = 0;
    for (const quillmark::RejectionCount& counted : result.rejections) {
        if (counted.label == quillmark::kNoDxccLabel) {
            noCode = counted.count;
        }
    }
    if (options.entityFromCall || noCode == 0 || noCode * 2 <= result.rejected) {
        return {};
    }
    return QString("%1 records had no DXCC code; \"Entity from the call\" would take them.")
        .arg(noCode);
}

// The rejections of a run, a line a reason: "Rejected: No DXCC field: 528".
QString RejectionCounts(const quillmark::ImportResult& result) {
    if (result.rejections.empty()) {
        return "No record was rejected.";
    }
    QStringList reasons;
    for (const quillmark::RejectionCount& counted : result.rejections) {
        QString label = FromSystemText(counted.label).trimmed();
        if (label.endsWith(':')) {
            label.chop(1);
        }
        reasons << QString("Rejected: %1: %2").arg(label).arg(counted.count);
    }
    return reasons.join('\n');
}

// A line of the last run's result: shown only with a text, so no empty band stays behind.
QLabel* MakeRunLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    return label;
}

void SetRunText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

}  // namespace

TForm2::TForm2(UiServices services, QWidget* parent)
    : QDialog(parent), context_(std::move(services)) {
    setWindowTitle("Data import from ADIF file");
    setModal(true);

    Label1 = new QLabel("Source file", this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(360);
    Button4 = new QPushButton("Browse", this);
    Button1 = new QPushButton("Start", this);
    Button1->setDefault(true);
    const ImportOptions options = quillmark::ReadImportOptions(context_.job.folder);
    QCheckBox** const boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
    static_assert(std::size(boxes) == quillmark::kImportOptionNames.size());
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const quillmark::ImportOptionNames& option = quillmark::kImportOptionNames[i];
        *boxes[i] = new QCheckBox(FromSystemText(option.caption), this);
        (*boxes[i])->setChecked(options.*option.member);
        connect(*boxes[i], &QCheckBox::clicked, this, &TForm2::OptionClicked);
    }
    Label2 = MakeRunLabel(this);
    Label3 = MakeRunLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    fields->addWidget(Edit1, 1, 0);
    fields->addWidget(Button4, 1, 1);
    fields->addWidget(CheckBox1, 2, 0);
    fields->addWidget(Button1, 2, 1);
    fields->addWidget(CheckBox2, 3, 0);
    fields->addWidget(CheckBox3, 4, 0);
    fields->addWidget(CheckBox4, 5, 0);
    fields->addWidget(CheckBox5, 6, 0);
    // The bar stands where the result lines go: a run clears them first.
    fields->addWidget(ProgressBar1, 7, 0, 1, 2);
    fields->addWidget(Label2, 7, 0, 1, 2);
    fields->addWidget(Label3, 8, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->setContentsMargins(8, 8, 8, 8);
    // The size of what it shows: nothing in the dialog gains from more room, and the result
    // lines of a run add their own.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

ImportOptions TForm2::Options() const {
    ImportOptions options;
    const QCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        options.*quillmark::kImportOptionNames[i].member = boxes[i]->isChecked();
    }
    return options;
}

void TForm2::OptionClicked() {
    try {
        quillmark::WriteImportOptions(context_.job.folder, Options());
    } catch (const quillmark::FileError& failure) {
        // The choice still holds for the runs of this session.
        context_.desktop.ShowMessage(this, "Error", FromSystemText(failure.what()),
                                     MessageIcon::Error);
    }
}

void TForm2::EnableInput(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{Button1, Button4, CheckBox1, CheckBox2,
                                                            CheckBox3, CheckBox4, CheckBox5}) {
        control->setEnabled(enabled);
    }
}

void TForm2::ShowRunCounts(const quillmark::ImportResult& result, const ImportOptions& options) {
    SetRunText(Label2, EntityFromCallHint(result, options));
    SetRunText(Label3, RejectionCounts(result));
}

void TForm2::Button4Click() {
    if (running_) {
        return;
    }
    QString folder = Edit1->text().isEmpty() ? QString() : QFileInfo(Edit1->text()).path();
    auto chosen = context_.desktop.AskOpenFileName(this, "Open", folder, kAdifFileFilter);
    if (chosen) {
        Edit1->setText(*chosen);
        // The last run's result was about another file.
        SetRunText(Label2, {});
        SetRunText(Label3, {});
    }
}

void TForm2::reject() {
    if (!running_) {
        QDialog::reject();
    }
}

void TForm2::done(int result) {
    QDialog::done(result);
    // Closed right after its report box, the dialog hands the activation to a window that is
    // gone, and a window manager may then leave no window active: every key would be lost.
    if (QWidget* owner = parentWidget()) {
        owner->window()->activateWindow();
    }
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Brings the progress bar and the caption up to what the run reported. Both are cheap to
// note and dear to paint, so they are painted only when the window gets to handle events.
void TForm2::ShowRunState() {
    if (ProgressBar1->isVisible()) {
        int value = static_cast<int>(std::min<size_t>(shownLines_, INT_MAX));
        ProgressBar1->setValue(std::min(value, ProgressBar1->maximum()));
    }
    if (singleCountChanged_) {
        context_.document.ShowImportCount(singleCount_);
        singleCountChanged_ = false;
    }
}

void TForm2::ProcessEventsNow() {
    ShowRunState();
    QCoreApplication::processEvents();
    sinceEvents_.restart();
}

void TForm2::Button1Click() {
    if (running_) {
        return;
    }
    running_ = true;
    EnableInput(false);
    SetRunText(Label2, {});
    SetRunText(Label3, {});
    shownLines_ = 0;
    singleCountChanged_ = false;
    statusText_.clear();
    sinceEvents_.invalidate();

    ImportCallbacks callbacks;
    callbacks.started = [this](size_t lineCount) {
        ProgressBar1->setRange(0, static_cast<int>(std::min<size_t>(lineCount, INT_MAX)));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    };
    callbacks.progress = [this](size_t linesRead) { shownLines_ = linesRead; };
    callbacks.status = [this](std::string_view text) {
        // The run repeats the same text for every record; pass on only changes and clears.
        if (text == statusText_ && !text.empty()) {
            return;
        }
        statusText_.assign(text);
        if (context_.setStatusText) {
            context_.setStatusText(FromSystemText(text));
        }
    };
    callbacks.processEvents = [this] {
        if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventsIntervalMs) {
            ProcessEventsNow();
        }
    };
    callbacks.singleCountChanged = [this](size_t count) {
        singleCount_ = count;
        singleCountChanged_ = true;
    };
    callbacks.finished = [this] {
        ShowRunState();
        ProgressBar1->hide();
    };

    const std::string source = QFile::encodeName(Edit1->text()).toStdString();
    const ImportOptions options = Options();
    ImportResult result =
        context_.document.ImportAdif(source, context_.job.entities, callbacks, options);
    ShowRunState();
    ProgressBar1->hide();
    running_ = false;
    EnableInput(true);
    // A run that read records shows what became of them, whether it ended or stopped.
    if (result.outcome == ImportOutcome::Completed || result.outcome == ImportOutcome::Stopped) {
        ShowRunCounts(result, options);
    }

    QString message = FromSystemText(result.message);
    if (result.outcome != ImportOutcome::Completed) {
        context_.desktop.ShowMessage(this, "Error", message, MessageIcon::Error);
        return;
    }
    // The hint goes into the report too: the dialog closes with it.
    if (!Label2->text().isEmpty()) {
        message += "\n\n" + Label2->text();
    }
    context_.desktop.ShowMessage(this, "Information", message, MessageIcon::Information);
    accept();
}
