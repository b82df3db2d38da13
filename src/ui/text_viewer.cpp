#include "text_viewer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "desktop.h"
#include "sheet_text_subject.h"
#include "storage/atomic_file.h"
#include "ui_text.h"

namespace {

// A tab keeps the file's text as read, CR LF line ends and all, for Copy all and Save as, and
// the name Save as proposes.
constexpr const char* kFileText = "fileText";
constexpr const char* kSaveName = "saveName";

QPlainTextEdit* MakePage(QWidget* parent) {
    auto* page = new QPlainTextEdit(parent);
    page->setReadOnly(true);
    // The sheet's columns line up only in a fixed-pitch font, and its lines must not wrap.
    page->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    page->setLineWrapMode(QPlainTextEdit::NoWrap);
    return page;
}

void SetPageText(QPlainTextEdit* page, const QString& text) {
    page->setProperty(kFileText, text);
    page->setPlainText(QString(text).replace("\r\n", "\n"));
}

// The tab's caption, the page's name for screen readers and the name Save as proposes: by the
// pages the text shows, else by the file.
void NameTab(QTabWidget& tabs, int index, const QString& path, const QString& text) {
    const QFileInfo file(path);
    QWidget* page = tabs.widget(index);
    if (const std::optional<SheetTextSubject> subject = SubjectOfSheetText(text)) {
        tabs.setTabText(index, subject->PagesText());
        page->setAccessibleName(subject->Title());
        page->setProperty(kSaveName, subject->FileName(file.lastModified().date()));
        return;
    }
    tabs.setTabText(index, file.fileName());
    page->setAccessibleName(file.fileName());
    // "notes.tnv" gives "notes.txt".
    page->setProperty(kSaveName, file.completeBaseName() + ".txt");
}

}  // namespace

TextViewer::TextViewer(Desktop& desktop, QWidget* parent) : QDialog(parent), desktop_(desktop) {
    setWindowTitle("Record Sheets");
    // Wide sheets want the whole screen at times.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("ViewerTabs");

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (TextViewer::*)()> commands[] = {
        {"&Copy all", &TextViewer::CopyAll},
        {"&Save as...", &TextViewer::SaveAs},
        {"&Print...", &TextViewer::Print}};
    for (const auto& [caption, handler] : commands) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString(caption).remove('&').remove("..."));
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* close = new QPushButton("C&lose", this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    // Enter in the text does nothing; Escape closes the window, as in any dialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    resize(720, 600);
}

void TextViewer::ShowFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        desktop_.ShowMessage(parentWidget(), "Error",
                             "Cannot open file \"" + path + "\". " + file.errorString(),
                             MessageIcon::Error);
        return;
    }
    // The sheet text is single-byte, shown as the lists show their lines.
    const QString text = QString::fromLatin1(file.readAll());
    int index = -1;
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->tabToolTip(i) == path) {
            index = i;
        }
    }
    if (index < 0) {
        index = tabs_->addTab(MakePage(tabs_), QString());
        tabs_->setTabToolTip(index, path);
    }
    SetPageText(static_cast<QPlainTextEdit*>(tabs_->widget(index)), text);
    NameTab(*tabs_, index, path, text);
    tabs_->setCurrentIndex(index);
    show();
    raise();
    activateWindow();
}

QString TextViewer::CurrentText() const {
    const QWidget* page = tabs_->currentWidget();
    return page != nullptr ? page->property(kFileText).toString() : QString();
}

void TextViewer::CopyAll() {
    desktop_.SetClipboardText(CurrentText());
}

void TextViewer::SaveAs() {
    // A copy for the user goes among their documents as plain text, never among the program's
    // own files beside the QSO lists.
    const QWidget* page = tabs_->currentWidget();
    if (page == nullptr) {
        return;
    }
    const auto target = desktop_.AskSaveFileName(
        this, "Save as", UserDocumentsFolder() + "/" + page->property(kSaveName).toString(),
        "Text files (*.txt);;All files (*)");
    if (!target) {
        return;
    }
    try {
        quillmark::AtomicTextWriter writer(target->toStdString());
        writer.Write(CurrentText().toLatin1().toStdString());
        writer.Commit();
    } catch (const std::exception& error) {
        desktop_.ShowMessage(this, "Error", FromSystemText(error.what()), MessageIcon::Error);
    }
}

void TextViewer::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The page count is the printer's to find; the dialog offers no range.
    if (!desktop_.SetupPrinter(this, printer, 0)) {
        return;
    }
    if (auto* page = static_cast<QPlainTextEdit*>(tabs_->currentWidget())) {
        page->print(&printer);
    }
}
