#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

/// What a side window is placed among, in screen coordinates; frames include the window
/// manager's title bar and borders.
struct SideWindowScene {
    QRect available;          // the screen's area free of panels
    QRect mainFrame;          // the main window
    QRect lists;              // the main window's lists: a side window never covers them
    QMargins frame;           // the frame a window gets around its contents
    std::vector<QRect> open;  // the side windows already open
};

/// Where a side window goes, and where the main window goes to make room for it.
struct SideWindowPlace {
    QPoint mainTopLeft;  // the main window's frame; where it was unless it had to move
    QRect frame;         // the side window's frame
};

/// Places a side window of contents `size` beside the main window: on the right where it fits
/// whole, else on the left, else narrowed to the roomier side while still `minimumWidth` wide.
/// A side taken by an open side window is left to the other side, else the new one cascades
/// down from it. With no room on either side the main window moves to its nearer screen edge,
/// and the side window may then cover the main window's margin but not its lists (on a screen
/// too small for both, as little of them as it can). Its top is level with the main window's;
/// every frame stays inside the available area.
SideWindowPlace PlaceSideWindow(const SideWindowScene& scene, QSize size, int minimumWidth);

/// A frame moved (and, where the area is smaller, shrunk) to lie inside the available area.
QRect KeepInside(const QRect& available, const QRect& frame);

/// Places a window about to be shown beside the main window (see PlaceSideWindow), among the
/// side windows of the main window already shown, so the lists it selects in stay in sight;
/// moves the main window when it must.
void PlaceBesideMainWindow(QWidget& window, QWidget& main);

/// Centres a window about to be shown over the main window, inside the screen's available area.
void PlaceOverMainWindow(QWidget& window, const QWidget& main);
