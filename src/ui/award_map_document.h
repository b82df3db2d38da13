#pragma once

#include <QSizeF>
#include <vector>

#include "award/needed_entities.h"
#include "award_map_picture.h"

class QTextDocument;

/// Lays out the award map on paper in `document`, pages of `pageSize` (in 96-dpi pixels, the
/// printable part of the sheet): the award's name, the map as wide as the page allows with a
/// quarter of the page's height left under it, the legend, the needed list's count and its
/// table, whose header row stands on every page.
void ComposeAwardMapDocument(QTextDocument& document, const QSizeF& pageSize,
                             const AwardMapPicture& picture, const quillmark::NeededAward& award,
                             const std::vector<quillmark::NeededEntity>& needed);
