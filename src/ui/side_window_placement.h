#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Where a window of `size` (its frame aside) goes beside the main window's frame on a screen
/// whose free area is `room`: on the right where it fits, else on the left, else against the
/// screen edge on the roomier side. Its top is level with the main window's, kept on screen.
QPoint BesidePlace(const QRect& room, const QRect& mainFrame, const QMargins& frame,
                   const QSize& size);

/// Moves a window that is about to be shown beside the main window (see BesidePlace), so the
/// lists it selects in stay in sight.
void PlaceBesideMainWindow(QWidget& window, const QWidget& main);
