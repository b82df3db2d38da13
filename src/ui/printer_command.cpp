#include "printer_command.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QString>
#include <vector>

#include "ask_callsign.h"
#include "desktop.h"
#include "sheets/sheet_rows.h"
#include "ui_text.h"

namespace {

using quillmark::DrawStep;

// The pages the user chose in the printer dialog, all of them without a range. A page keeps
// its number in the whole run, so page 7 of a range still says "Page 7 of 41".
std::vector<size_t> ChosenPages(const QPrinter& printer, size_t pageCount) {
    const bool range = printer.printRange() == QPrinter::PageRange;
    std::vector<size_t> pages;
    for (size_t page = 1; page <= pageCount; ++page) {
        if (!range || printer.pageRanges().contains(static_cast<int>(page))) {
            pages.push_back(page);
        }
    }
    return pages;
}

}  // namespace

QFont PrintedPageFont(const quillmark::PrintFont& font) {
    QFont qfont(
        QString::fromLatin1(font.family.data(), static_cast<qsizetype>(font.family.size())));
    // Any fixed-pitch face keeps the columns if no Courier New (or stand-in) is found.
    qfont.setStyleHint(QFont::TypeWriter);
    qfont.setPointSize(font.points);
    qfont.setBold(font.bold);
    return qfont;
}

void PlayDrawSteps(QPainter& painter, const quillmark::DrawSteps& steps) {
    QPen pen(Qt::black);
    pen.setWidth(1);
    painter.setPen(pen);
    for (const DrawStep& step : steps) {
        switch (step.kind) {
            case DrawStep::Kind::SetFont:
                painter.setFont(PrintedPageFont(step.font));
                break;
            case DrawStep::Kind::Text:
                // Qt places text by its baseline; the page gives the top of the text.
                painter.drawText(QPoint(step.x, step.y + painter.fontMetrics().ascent()),
                                 QString::fromLatin1(step.text));
                break;
            case DrawStep::Kind::Line:
                painter.drawLine(step.x, step.y, step.x2, step.y2);
                break;
        }
    }
}

void GenerateDirectlyToPrinter(const UiServices& context, QPrinter& printer) {
    // Printed even without rows: the empty sheet is a form to fill in by hand.
    const quillmark::SheetRowList rows =
        quillmark::BuildSheetRows(context.job.groups.single, context.job.groups.multiple);
    const std::string callsign = context.AskSheetCallsign();
    if (context.processPendingEvents) {
        context.processPendingEvents();
    }
    const size_t pageCount = quillmark::PageCount(rows.size());
    if (!context.desktop.SetupPrinter(context.parent, printer, static_cast<int>(pageCount))) {
        return;
    }
    const std::vector<size_t> pages = ChosenPages(printer, pageCount);
    if (pages.empty()) {
        context.ShowError("The sheet has pages 1 to " + QString::number(pageCount) +
                          "; none of the chosen pages is among them.");
        return;
    }

    const int printableWidth = printer.width();
    if (!quillmark::IsUsablePrintableWidth(printableWidth)) {
        context.ShowError("The printer gives no usable printable page width (" +
                          QString::number(printableWidth) + " pixels).");
        return;
    }
    const int scale = quillmark::PrintScale(printableWidth);

    QPainter painter;
    if (!painter.begin(&printer)) {
        context.ShowError("The printer could not be started.");
        return;
    }
    for (size_t page : pages) {
        if (page != pages.front() && !printer.newPage()) {
            // A half-printed sheet is worse than none: the job is dropped.
            printer.abort();
            painter.end();
            context.ShowError("The printer could not start page " + QString::number(page) + ".");
            return;
        }
        if ((page - 1) * quillmark::kRowsPerPage < rows.size()) {
            context.SetStatus(kPrintingPageStatus + QString::number(page));
        }
        PlayDrawSteps(painter, quillmark::PrintedSheetPage(scale, rows, callsign, page));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        context.ShowError("The printer could not finish the document.");
        return;
    }
    context.SetStatus(QString());
    context.desktop.ShowMessage(context.parent, "Information",
                                "DXCC Record Sheets are sent to the printer.",
                                MessageIcon::Information);
}

void PrintSheetsCommand(const UiServices& context) {
    QPrinter printer(QPrinter::HighResolution);
    GenerateDirectlyToPrinter(context, printer);
}
