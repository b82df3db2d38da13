#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// A side window's place: its frame's top-left corner and its own size.
struct BesideSpot {
    QPoint topLeft;
    QSize size;
};

/// Where a window of `size` (its frame aside) goes beside the main window's frame on a screen
/// whose free area is `room`: on the right where it fits, else on the left, else narrowed to the
/// roomier side while still `minimumWidth` wide, else against the screen edge on the roomier side.
/// Its top is level with the main window's, kept on screen.
BesideSpot BesidePlace(const QRect& room, const QRect& mainFrame, const QMargins& frame,
                       const QSize& size, int minimumWidth);

/// Moves (and where the screen is short, narrows) a window that is about to be shown beside the
/// main window (see BesidePlace), so the lists it selects in stay in sight.
void PlaceBesideMainWindow(QWidget& window, const QWidget& main);
