#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "award/award_grid.h"
#include "award/entity_award_states.h"

class QWidget;

/// The backgrounds of granted slots, of slots pending in an application sent and of new ones:
/// green, blue and orange, told apart by lightness too.
inline const QColor kGrantedSlotColour(168, 218, 168);
inline const QColor kPendingSlotColour(150, 185, 240);
inline const QColor kNewSlotColour(255, 200, 110);
/// The award map's colour of an entity still needed: red, which the eye finds first, light
/// enough for black text on it.
inline const QColor kNeededSlotColour(240, 110, 110);

/// The background of a slot by its state, on the screen and on paper; an invalid colour (none)
/// for a slot neither new, pending nor granted.
QColor SlotColour(quillmark::SlotState state);
/// What the legend calls a slot of the state, "none" for a slot neither new, pending nor
/// granted: a screen reader says it with the count.
QString SlotStateText(quillmark::SlotState state);
/// The colour of an entity's dot on the award map.
QColor EntityStateColour(quillmark::EntityAwardState state);

/// One swatch of the legend: its colour, its text and the object name its label gets.
struct LegendEntry {
    QColor colour;
    QString text;
    const char* objectName;
};
/// The legend of the grid: granted, pending and new; the map's adds the needed entities.
std::vector<LegendEntry> SlotLegend(bool withNeeded);

/// The legend as a row of swatches, black or white text on each colour, whichever reads better,
/// whatever the palette.
QWidget* MakeSlotLegend(QWidget* parent, bool withNeeded);
