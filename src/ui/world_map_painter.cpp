/*
 * Draws the award map into a frame twice as wide as high, in the colours passed in. The sea, the
 * shores and the border go down first and the dots over them; shores and dots get their positions
 * from the same projection into the frame, so they line up. The frame helpers keep no state, so a
 * caller that works out the same frame again finds a drawn dot where it stands.
 */
#include "world_map_painter.h"

#include <QPainter>
#include <QPalette>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "map/map_projection.h"
#include "slot_colours.h"

using quillmark::EntityAwardState;

namespace {

// Averages each channel with integer division, so 255 and 0 give 127. The alpha of both colours is
// dropped and the result is opaque.
QColor Between(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

WorldMapColours ScreenMapColours(const QPalette& palette) {
    const QColor sea = palette.color(QPalette::Base);
    const QColor ink = palette.color(QPalette::Text);
    return {sea, Between(sea, ink), ink};
}

WorldMapColours PaperMapColours() {
    return {Qt::white, QColor(110, 110, 110), Qt::black};
}

QRectF MapFrameIn(const QRectF& area) {
    // An area of 800 by 300 gives min(800, 600) = 600, so a frame of 600 by 300 with 100 free on
    // its left and right.
    const qreal width = std::min(area.width(), 2 * area.height());
    const QSizeF size(width, width / 2);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QPointF PlaceInFrame(const quillmark::EarthPoint& place, const QRectF& frame) {
    const quillmark::PlanePoint point =
        quillmark::ProjectEquirectangular(place, frame.width(), frame.height());
    return frame.topLeft() + QPointF(point.x, point.y);
}

qreal DotRadius(const QRectF& frame) {
    return std::max<qreal>(2.5, frame.width() / 250);
}

QRectF MapFrameWithDotsIn(const QRectF& area) {
    // The radius comes from the frame before it shrinks, so it is no smaller than the final one.
    // For 720 by 360 it is 2.88, the room is 3 + 2 = 5, and the frame becomes 700 by 350.
    const qreal room = std::ceil(DotRadius(MapFrameIn(area))) + 2;
    return MapFrameIn(area.adjusted(room, room, -room, -room));
}

void PaintWorldMap(QPainter& painter, const QRectF& frame,
                   const std::vector<quillmark::Coastline>& coastlines,
                   const std::vector<quillmark::EntityAwardSlots>& entities,
                   const WorldMapColours& colours) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(frame, colours.sea);
    painter.setClipRect(frame);
    // A device pixel on the screen, a little more on a large picture so the shores stay seen.
    painter.setPen(QPen(colours.shore, frame.width() > 1200 ? frame.width() / 1200 : 0));
    for (const quillmark::Coastline& coastline : coastlines) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(coastline.size()));
        for (const quillmark::EarthPoint& point : coastline) {
            line << PlaceInFrame(point, frame);
        }
        painter.drawPolyline(line);
    }
    // Dots at the map's edges (Antarctica at the pole, islands on the date line) show whole.
    painter.setClipping(false);
    // A brush left in the painter would otherwise fill the border's rectangle over the shores.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    const qreal radius = DotRadius(frame);
    painter.setPen(QPen(colours.outline, std::max<qreal>(1, radius / 4)));
    // One pass per state, because later dots cover earlier ones; the list's order decides just
    // among dots of the same state.
    for (EntityAwardState state : {EntityAwardState::Granted, EntityAwardState::Pending,
                                   EntityAwardState::New, EntityAwardState::Needed}) {
        painter.setBrush(EntityStateColour(state));
        for (const quillmark::EntityAwardSlots& entity : entities) {
            if (entity.state == state && entity.position) {
                painter.drawEllipse(PlaceInFrame(*entity.position, frame), radius, radius);
            }
        }
    }
    painter.restore();
}
