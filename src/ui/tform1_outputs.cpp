#include <QCoreApplication>
#include <QPrinter>

#include "desktop.h"
#include "printer_command.h"
#include "text_output_commands.h"
#include "tform1.h"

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
    };
}

}  // namespace

void TForm1::ImportdatafromADIFfile1Click() {}

void TForm1::GeneratedirectlytoPrinter1Click() {
    QPrinter printer(QPrinter::HighResolution);
    GenerateDirectlyToPrinter(ContextOf(*this), printer);
}

void TForm1::Generate1Click() {}

void TForm1::ToNotepadtextfile1Click() {
    ToNotepadAllPages(ContextOf(*this));
}

void TForm1::UseNotepadseparatedocforeachpage1Click() {
    ToNotepadOnePerPage(ContextOf(*this));
}

void TForm1::CopytoClipboard1Click() {
    ToClipboard(ContextOf(*this));
}
