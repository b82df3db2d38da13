#include "side_window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Narrower than this, the findings' and the grid's columns no longer show what they are for.
constexpr int kMinimumSideWidth = 480;

}  // namespace

BesideSpot BesidePlace(const QRect& room, const QRect& mainFrame, const QMargins& frame,
                       const QSize& size, int minimumWidth) {
    const int frameWidth = frame.left() + frame.right();
    int width = size.width() + frameWidth;
    const int height = size.height() + frame.top() + frame.bottom();
    const int rightRoom = room.right() - mainFrame.right();
    const int leftRoom = mainFrame.left() - room.left();
    int left = 0;
    if (rightRoom >= width) {
        left = mainFrame.right() + 1;
    } else if (leftRoom >= width) {
        left = mainFrame.left() - width;
    } else if (std::max(rightRoom, leftRoom) - frameWidth >= minimumWidth) {
        width = std::max(rightRoom, leftRoom);
        left = rightRoom >= leftRoom ? mainFrame.right() + 1 : mainFrame.left() - width;
    } else if (rightRoom >= leftRoom) {
        left = room.right() + 1 - width;
    } else {
        left = room.left();
    }
    left = std::max(room.left(), left);
    const int top =
        std::clamp(mainFrame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    return {{left, top}, {width - frameWidth, size.height()}};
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
    const BesideSpot spot = BesidePlace(screen->availableGeometry(), frame, margins, window.size(),
                                        std::max(kMinimumSideWidth, window.minimumWidth()));
    window.resize(spot.size);
    window.move(spot.topLeft);
}
