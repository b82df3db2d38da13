#include "side_window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint BesidePlace(const QRect& room, const QRect& mainFrame, const QMargins& frame,
                   const QSize& size) {
    const int width = size.width() + frame.left() + frame.right();
    const int height = size.height() + frame.top() + frame.bottom();
    const int rightRoom = room.right() - mainFrame.right();
    const int leftRoom = mainFrame.left() - room.left();
    int left = 0;
    if (rightRoom >= width) {
        left = mainFrame.right() + 1;
    } else if (leftRoom >= width) {
        left = mainFrame.left() - width;
    } else if (rightRoom >= leftRoom) {
        left = room.right() + 1 - width;
    } else {
        left = room.left();
    }
    left = std::max(room.left(), left);
    const int top =
        std::clamp(mainFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    return {left, top};
}

void PlaceBesideMainWindow(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) {
        return;
    }
    // The window manager's frame is not known before the window is shown: take the main
    // window's as the likely one.
    const QRect frame = main.frameGeometry();
    const QRect inner = main.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    window.move(BesidePlace(screen->availableGeometry(), frame, margins, window.size()));
}
