#pragma once

#include <QColor>

/// How far apart two colours stand in lightness: from 1 (the same) to 21 (black and white),
/// as the accessibility guidelines count it; text wants 4.5 at least.
double ContrastRatio(const QColor& first, const QColor& second);

/// Black or white, whichever stands further from the background: the text colour for a
/// background the program sets, whatever colour scheme the desktop gives the rest.
QColor TextColourOn(const QColor& background);

/// The wanted text colour where it stands far enough from the background to be read (4.5),
/// else TextColourOn(background).
QColor ReadableOn(const QColor& background, const QColor& wanted);
