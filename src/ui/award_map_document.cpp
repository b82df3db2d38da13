#include "award_map_document.h"

#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "award/needed_text.h"
#include "award_progress_document.h"
#include "ui_text.h"

namespace {

constexpr qreal kMargin = 24;  // a quarter inch inside the printable part
const char* const kMapImage = "quillmark-map:world";
// The map's picture holds this many pixels for each of its points on paper: about 200 dpi.
constexpr qreal kPixelsPerPoint = 2;

QString Row(const QStringList& cells, const char* tag) {
    QString html = "<tr>";
    for (const QString& cell : cells) {
        html += QString("<%1 align=\"left\">%2</%1>").arg(tag, cell.toHtmlEscaped());
    }
    return html + "</tr>";
}

QString NeededTableHtml(const std::vector<quillmark::NeededEntity>& needed) {
    QString html =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead>" +
        Row({"Entity", "Prefix", "Continent", "Slots", "QSO that claims nothing"}, "th") +
        "</thead>";
    for (const quillmark::NeededEntity& entity : needed) {
        html += Row({FromSystemText(entity.entity), FromSystemText(entity.prefix),
                     FromSystemText(entity.continent),
                     FromSystemText(quillmark::NeededSlotsText(entity.columns)),
                     FromSystemText(quillmark::UnclaimedQsoText(entity.unclaimed))},
                    "td");
    }
    return html + "</table>";
}

}  // namespace

void ComposeAwardMapDocument(QTextDocument& document, const QSizeF& pageSize,
                             const AwardMapPicture& picture, const quillmark::NeededAward& award,
                             const std::vector<quillmark::NeededEntity>& needed) {
    document.setPageSize(pageSize);
    document.setDocumentMargin(kMargin);
    const qreal textWidth = pageSize.width() - 2 * kMargin;
    const qreal textHeight = pageSize.height() - 2 * kMargin;
    // Twice as wide as high, leaving room on the first page for the heading and the legend.
    const int mapWidth = static_cast<int>(std::min(textWidth, 1.5 * textHeight)) - 2;
    document.setHtml(
        QString("<h3>DXCC award map: %1</h3><p><img src=\"%2\" width=\"%3\" height=\"%4\"></p>")
            .arg(picture.award.toHtmlEscaped(), kMapImage)
            .arg(mapWidth)
            .arg(mapWidth / 2) +
        SlotLegendHtml(true) + "<p>" +
        FromSystemText(quillmark::NeededCountText(award, needed)).toHtmlEscaped() + "</p>" +
        NeededTableHtml(needed));
    document.addResource(QTextDocument::ImageResource, QUrl(kMapImage),
                         AwardMapImage(picture, static_cast<int>(mapWidth * kPixelsPerPoint)));
}
