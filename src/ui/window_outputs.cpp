/*
 * Saves generated bytes to a file the user picks and prints composed documents, reporting both
 * through the desktop's boxes and the status line. A cancelled dialog ends either command before
 * its content callback runs, so no output is built in vain. A failure gets an error box and no new
 * status text.
 */
#include "window_outputs.h"

#include <QLabel>
#include <QPrinter>
#include <QTextDocument>
#include <optional>

#include "core/errors.h"
#include "desktop.h"
#include "storage/atomic_file.h"
#include "ui_text.h"

void WindowOutputs::SaveFile(const QString& caption, const QString& fileName, const QString& filter,
                             const std::function<std::string()>& bytes, const QString& what) const {
    // The outputs are for the user's other programs: among their documents, not beside the lists.
    std::optional<QString> target =
        desktop.AskSaveFileName(window, caption, UserDocumentsFolder() + "/" + fileName, filter);
    if (!target) {
        return;
    }
    try {
        quillmark::AtomicTextWriter writer(target->toStdString());
        // The bytes are made inside the try, so a FileError thrown while building them is reported
        // like a failed write; other exceptions pass to the caller.
        writer.Write(bytes());
        writer.Commit();
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(window, "Error", FromSystemText(error.what()), MessageIcon::Error);
        return;
    }
    status->setText("Saved in " + *target);
    desktop.ShowMessage(window, "Information", what + " is saved in " + *target,
                        MessageIcon::Information);
}

void WindowOutputs::Print(
    QPrinter& printer, const QString& failure,
    const std::function<void(QTextDocument&, const QPrinter&)>& compose) const {
    // Cleared first, so a cancelled or failed print leaves no older message standing.
    status->clear();
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!desktop.SetupPrinter(window, printer, 0)) {
        return;
    }
    QTextDocument document;
    // Composed after the setup, because the page size and orientation may have changed there.
    compose(document, printer);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        desktop.ShowMessage(window, "Error", failure, MessageIcon::Error);
        return;
    }
    // Printed to a file, the user must learn where it went.
    status->setText(printer.outputFileName().isEmpty()
                        ? "Sent to the printer " + printer.printerName()
                        : "Printed to " + printer.outputFileName());
}
