/*
 * Builds the award grid as one HTML string for a text document to print. The rows are written in
 * the grid's order, each slot coloured by its state, then come the totals, the colour legend and
 * the summary text. Cell makes the slots, the total figures and the legend's swatches alike.
 */
#include "award_progress_document.h"

#include "award/progress_text.h"
#include "slot_colours.h"
#include "ui_text.h"

using quillmark::kAwardColumnCount;

namespace {

// Escapes the text itself, so callers pass it plain. An invalid colour leaves the bgcolor
// attribute out, and the cell keeps the page's background.
QString Cell(const QString& text, const QColor& background, bool bold = false) {
    QString style = background.isValid() ? QString(" bgcolor=\"%1\"").arg(background.name()) : "";
    QString body = bold ? "<b>" + text.toHtmlEscaped() + "</b>" : text.toHtmlEscaped();
    return QString("<td align=\"center\"%1>%2</td>").arg(style, body);
}

// The name goes into the markup as it is, so it must hold no HTML characters. A count of 0 is
// printed here, while the entity rows leave such a slot empty.
QString TotalRow(const QString& name, const quillmark::ColumnCounts& counts) {
    QString html = "<tr><td><b>" + name + "</b></td>";
    for (size_t count : counts) {
        html += Cell(QString::number(count), QColor(), true);
    }
    return html + "</tr>";
}

}  // namespace

QString AwardProgressHtml(const quillmark::AwardGrid& grid,
                          const quillmark::GrantedCredits& granted,
                          const quillmark::PendingSlots* pending) {
    QString html =
        "<h3>Award progress</h3><table border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"3\"><thead><tr><th align=\"left\">Entity</th>";
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        html += "<th>" + FromSystemText(quillmark::AwardColumnName(column)) + "</th>";
    }
    // The header row in <thead> is printed again at the top of every page.
    html += "</tr></thead>";
    for (const quillmark::AwardGridRow& row : grid.rows) {
        html += "<tr><td>" +
                FromSystemText(quillmark::EntityLabel(row.entity, row.deleted)).toHtmlEscaped() +
                "</td>";
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            size_t count = row.counts[column];
            // The colour depends on the state and not on the count, so an empty slot can still be
            // coloured if its state has a colour. A null `pending` is passed on as it is.
            html += Cell(count > 0 ? QString::number(count) : QString(),
                         SlotColour(quillmark::StateOf(row, column, granted, pending)));
        }
        html += "</tr>";
    }
    html += TotalRow("Total", grid.totals);
    // Without deleted entities the second row is left out and the Total row stands alone.
    if (grid.deletedEntities > 0) {
        html += TotalRow("Current", grid.currentTotals);
    }
    // The summary stands in <pre>, which keeps its line breaks and its spacing.
    html += "</table><p></p><table cellspacing=\"4\" cellpadding=\"3\"><tr>" +
            Cell("granted", kGrantedSlotColour) +
            Cell("pending in an application sent", kPendingSlotColour) +
            Cell("new credit", kNewSlotColour) + "</tr></table><pre>" +
            FromSystemText(quillmark::ProgressSummary(grid, granted, pending)).toHtmlEscaped() +
            "</pre>";
    return html;
}
