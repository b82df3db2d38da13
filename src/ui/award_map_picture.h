#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "award/entity_award_states.h"
#include "map/coastlines.h"

class QPainter;

/// What the award map shows: an award's entities with their states, over the coastlines.
struct AwardMapPicture {
    QString award;
    const std::vector<quillmark::EntityAwardSlots>& entities;
    const std::vector<quillmark::Coastline>& coastlines;
};

/// The map alone in paper colours, `width` wide and half as high: the print's picture.
QImage AwardMapImage(const AwardMapPicture& picture, int width);

/// The height of the picture the exports hold at a width: the map and the strip under it that
/// names the award and holds the legend.
int AwardMapPictureHeight(int width);
/// Draws that picture in paper colours: the map, then the award's name and the legend with
/// each state's count of entities.
void PaintAwardMapPicture(QPainter& painter, const AwardMapPicture& picture, int width);

/// The picture as PNG, `width` pixels wide.
QByteArray AwardMapPng(const AwardMapPicture& picture, int width);
/// The picture as SVG, `width` units wide; `description` is its text alternative (the needed
/// list), which a screen reader reads in place of the picture.
QByteArray AwardMapSvg(const AwardMapPicture& picture, int width, const QString& description);
