#include "tform2.h"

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
#include "desktop.h"
#include "ui_text.h"

using quillmark::GroupCaption;
using quillmark::GroupKind;
using quillmark::ImportCallbacks;
using quillmark::ImportOutcome;
using quillmark::ImportResult;

// Files named in lower case are the usual kind, and the desktop's file dialogs compare
// patterns with letter case on this system.
const QString TForm2::kFileFilter = "ADIF Files (*.ADI *.adi);;All files (*)";

namespace {

// How often a long run lets the windows repaint and take input.
constexpr qint64 kEventsIntervalMs = 30;

}  // namespace

TForm2::TForm2(TForm2Context context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    setWindowTitle("Data import from ADIF file");
    setModal(true);

    Label1 = new QLabel("Source file", this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(360);
    Button4 = new QPushButton("Browse", this);
    Button1 = new QPushButton("Start", this);
    Button1->setDefault(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    fields->addWidget(Edit1, 1, 0);
    fields->addWidget(Button4, 1, 1);
    fields->addWidget(Button1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addWidget(ProgressBar1);
    layout->setContentsMargins(8, 8, 8, 0);

    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button4Click() {
    if (running_) {
        return;
    }
    QString folder = Edit1->text().isEmpty() ? QString() : QFileInfo(Edit1->text()).path();
    auto chosen = context_.desktop.AskOpenFileName(this, "Open", folder, kFileFilter);
    if (chosen) {
        Edit1->setText(*chosen);
    }
}

void TForm2::reject() {
    if (!running_) {
        QDialog::reject();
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
    if (singleCountChanged_ && context_.setSingleCaption) {
        context_.setSingleCaption(
            QString::fromStdString(GroupCaption(GroupKind::Single, singleCount_)));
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
    Button1->setEnabled(false);
    Button4->setEnabled(false);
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
    ImportResult result = quillmark::RunAdifImport(context_.programFolder, source, context_.groups,
                                                   context_.entities, callbacks);
    ShowRunState();
    ProgressBar1->hide();
    running_ = false;
    Button1->setEnabled(true);
    Button4->setEnabled(true);
    if (result.added > 0 && context_.singleGroupChanged) {
        context_.singleGroupChanged();
    }

    QString message = FromSystemText(result.message);
    if (result.outcome != ImportOutcome::Completed) {
        context_.desktop.ShowMessage(this, "Error", message, MessageIcon::Error);
        return;
    }
    context_.desktop.ShowMessage(this, "Information", message, MessageIcon::Information);
    accept();
}
