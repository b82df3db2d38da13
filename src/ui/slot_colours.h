#pragma once

#include <QColor>
#include <QString>

#include "award/award_grid.h"

/// The backgrounds of granted slots, of slots pending in an application sent and of new ones:
/// green, blue and orange, told apart by lightness too.
inline const QColor kGrantedSlotColour(168, 218, 168);
inline const QColor kPendingSlotColour(150, 185, 240);
inline const QColor kNewSlotColour(255, 200, 110);
/// The background of a slot by its state, on the screen and on paper; an invalid colour (none)
/// for a slot neither new, pending nor granted.
QColor SlotColour(quillmark::SlotState state);
/// What the legend calls a slot of the state, "none" for a slot neither new, pending nor
/// granted: a screen reader says it with the count.
QString SlotStateText(quillmark::SlotState state);
