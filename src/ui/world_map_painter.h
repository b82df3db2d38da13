#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "award/entity_award_states.h"
#include "map/coastlines.h"

class QPainter;
class QPalette;

/// The colours a world map is drawn in, besides the dots' own.
struct WorldMapColours {
    QColor sea;      // the background
    QColor shore;    // the coastlines
    QColor outline;  // each dot's ring: it sets the dot apart from the sea whatever its colour
};

/// On the screen: the palette's base colour as the sea and its text colour for the rings, so a
/// dark palette gets light rings; the shores halfway between.
WorldMapColours ScreenMapColours(const QPalette& palette);
/// On paper and in files: a white sea, grey shores, black rings.
WorldMapColours PaperMapColours();

/// The largest rectangle twice as wide as high, centred in `area`: where the map is drawn.
QRectF MapFrameIn(const QRectF& area);
/// Where a place falls in the map's frame.
QPointF PlaceInFrame(const quillmark::EarthPoint& place, const QRectF& frame);
/// The radius of the dots in a frame: large enough to point at, small enough that Europe's
/// many entities stay apart.
qreal DotRadius(const QRectF& frame);
/// The frame within an area with room for the dots at its edges.
QRectF MapFrameWithDotsIn(const QRectF& area);

/// Draws the sea, the coastlines and a dot per entity cty.dat places, coloured by its state;
/// the needed ones last, so they stay on top where dots crowd. A dot at the frame's edge reaches
/// out of it by its radius: leave that much room around the frame.
void PaintWorldMap(QPainter& painter, const QRectF& frame,
                   const std::vector<quillmark::Coastline>& coastlines,
                   const std::vector<quillmark::EntityAwardSlots>& entities,
                   const WorldMapColours& colours);
