#include <QCoreApplication>
#include <QPrinter>

#include <QLabel>
#include "desktop.h"
#include "group_document.h"
#include "printer_command.h"
#include "text_output_commands.h"
#include "text_viewer.h"
#include "tform1.h"
#include "tform2.h"
#include "word_command.h"

namespace {

// What a record sheet command may use of the window, for the length of one command.
SheetCommandContext ContextOf(TForm1& form) {
    return SheetCommandContext{
        .parent = &form,
        .programFolder = form.ProgramFolder(),
        .groups = form.Groups(),
        .settings = form.RunningSettings(),
        .desktop = form.desktop(),
        .setStatusText = [&form](const QString& text) { form.SetStatusText(text); },
        .processPendingEvents = [] { QCoreApplication::processEvents(); },
        .showInViewer = [&form](const QString& path) { form.ShowInViewer(path); },
    };
}

}  // namespace

void TForm1::CreateImportDialog() {
    if (Form2 != nullptr) {
        return;
    }
    Form2 = new TForm2(
        TForm2Context{
            .programFolder = folder_,
            .document = *document_,
            .entities = entities_,
            .desktop = desktop_,
            .setStatusText = [this](const QString& text) { SetStatusText(text); },
        },
        this);
    Form2->setObjectName("Form2");
}

void TForm1::ImportdatafromADIFfile1Click() {
    CreateImportDialog();
    Form2->exec();
}

void TForm1::GeneratedirectlytoPrinter1Click() {
    QPrinter printer(QPrinter::HighResolution);
    GenerateDirectlyToPrinter(ContextOf(*this), printer);
}

void TForm1::Generate1Click() {
    ToMsWord(ContextOf(*this));
}

void TForm1::ToNotepadtextfile1Click() {
    ToNotepadAllPages(ContextOf(*this));
    sheetsOnClipboard_ = true;
}

void TForm1::UseNotepadseparatedocforeachpage1Click() {
    ToNotepadOnePerPage(ContextOf(*this));
}

void TForm1::CopytoClipboard1Click() {
    ToClipboard(ContextOf(*this));
    sheetsOnClipboard_ = true;
}

void TForm1::ShowInViewer(const QString& path) {
    // One viewer for every file that fails, however many commands they come from.
    if (viewer_ == nullptr) {
        viewer_ = new TextViewer(desktop_, this);
        viewer_->setObjectName("TextViewer");
        // Over the window, also where no window manager places it.
        viewer_->move(frameGeometry().center() - viewer_->rect().center());
    }
    viewer_->ShowFile(path);
}
