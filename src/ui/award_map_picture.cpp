/*
 * Draws the award map in paper colours and turns it into an image for printing or into the bytes
 * of a PNG or SVG file. Both exports go through PaintAwardMapPicture, so they hold the same map
 * with the same strip under it, and both take their height from AwardMapPictureHeight.
 * AwardMapImage paints the map without the strip. The picture passed in holds references, so its
 * entities and coastlines must outlive the call.
 */
#include "award_map_picture.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "slot_colours.h"
#include "text_contrast.h"
#include "world_map_painter.h"

using quillmark::EntityAwardState;

namespace {

// The legend's entries in the order of SlotLegend(true).
constexpr EntityAwardState kLegendStates[] = {EntityAwardState::Granted, EntityAwardState::Pending,
                                              EntityAwardState::New, EntityAwardState::Needed};

// A 25th of the width, but at least 24: a width of 2000 gives 80, and a width of 500 gives 24
// instead of 20.
int StripHeight(int width) {
    return std::max(24, width / 25);
}

// Lays the strip out from left to right, each swatch starting where the one before it ended plus
// the padding. The sizes follow the strip's height: at 80 the text is 36 pixels high and the
// padding 20. Nothing wraps or shrinks, so a long award name pushes the legend to the right.
void PaintLegendStrip(QPainter& painter, const AwardMapPicture& picture, const QRectF& strip) {
    QFont font = painter.font();
    font.setPixelSize(std::max(10, static_cast<int>(strip.height() * 0.45)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal pad = strip.height() * 0.25;
    qreal x = strip.left() + pad;
    const QRectF title(x, strip.top(), metrics.horizontalAdvance(picture.award) + pad,
                       strip.height());
    painter.setPen(Qt::black);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, picture.award);
    x = title.right() + pad;
    const std::vector<LegendEntry> legend = SlotLegend(true);
    // The text and colour come from the legend and the count from kLegendStates at the same index,
    // so the two lists must agree in length and order.
    for (size_t i = 0; i < legend.size(); ++i) {
        const QString text = QString("%1: %2")
                                 .arg(legend[i].text)
                                 .arg(quillmark::CountInState(picture.entities, kLegendStates[i]));
        const QRectF swatch(x, strip.top() + pad / 2, metrics.horizontalAdvance(text) + 2 * pad,
                            strip.height() - pad);
        painter.fillRect(swatch, legend[i].colour);
        painter.setPen(TextColourOn(legend[i].colour));
        painter.drawText(swatch, Qt::AlignCenter, text);
        x = swatch.right() + pad;
    }
}

}  // namespace

QImage AwardMapImage(const AwardMapPicture& picture, int width) {
    QImage image(width, width / 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintWorldMap(painter, MapFrameWithDotsIn(QRectF(image.rect())), picture.coastlines,
                  picture.entities, PaperMapColours());
    return image;
}

// A width of 2000 gives 1000 for the map and 80 for the strip, 1080 in all.
int AwardMapPictureHeight(int width) {
    return width / 2 + StripHeight(width);
}

void PaintAwardMapPicture(QPainter& painter, const AwardMapPicture& picture, int width) {
    const QRectF whole(0, 0, width, AwardMapPictureHeight(width));
    painter.fillRect(whole, Qt::white);
    const QRectF map(0, 0, width, width / 2);
    PaintWorldMap(painter, MapFrameWithDotsIn(map), picture.coastlines, picture.entities,
                  PaperMapColours());
    PaintLegendStrip(painter, picture, QRectF(0, map.bottom(), width, StripHeight(width)));
}

QByteArray AwardMapPng(const AwardMapPicture& picture, int width) {
    QImage image(width, AwardMapPictureHeight(width), QImage::Format_RGB32);
    {
        // The painter's scope ends before the image is saved, so that painting is finished by
        // then.
        QPainter painter(&image);
        PaintAwardMapPicture(painter, picture, width);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray AwardMapSvg(const AwardMapPicture& picture, int width, const QString& description) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, AwardMapPictureHeight(width)));
    // The view box equals the size, so one painter unit is one unit of the SVG and the layout
    // matches the PNG's.
    svg.setViewBox(QRect(0, 0, width, AwardMapPictureHeight(width)));
    // The generator writes title and description as they are given, so they come escaped.
    svg.setTitle(("DXCC award map: " + picture.award).toHtmlEscaped());
    svg.setDescription(description.toHtmlEscaped());
    {
        // The generator writes the document out when painting ends, so the painter must be gone
        // before the bytes are returned.
        QPainter painter(&svg);
        PaintAwardMapPicture(painter, picture, width);
    }
    return bytes;
}
