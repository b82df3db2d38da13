#include "side_window_placement.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

// Narrower than this, the findings' and the grid's columns no longer show what they are for.
constexpr int kMinimumSideWidth = 480;
// A cascaded window stands at least this far below the one it would cover: both titles show.
constexpr int kLeastCascadeStep = 24;

// A spot for the side window, and on which side of what it stands beside.
struct Spot {
    QRect frame;
    bool onRight = true;
};

// The wanted and the least frame of the side window.
struct Wanted {
    int width;
    int leastWidth;
    int height;
};

// The spots beside `beside` (the main window or its lists), the main window's top at `top`:
// the right where the window fits whole, else the left, else the roomier side first,
// narrowed; none on a side narrower than the least width.
std::vector<Spot> SpotsBeside(const QRect& available, const QRect& beside, int top,
                              const Wanted& wanted) {
    const int height = std::min(wanted.height, available.height());
    const int level = std::clamp(top, available.top(), available.bottom() + 1 - height);
    const int rightRoom = available.right() - beside.right();
    const int leftRoom = beside.left() - available.left();
    const bool rightFirst =
        rightRoom >= wanted.width || (leftRoom < wanted.width && rightRoom >= leftRoom);
    std::vector<Spot> spots;
    for (const bool onRight : {rightFirst, !rightFirst}) {
        const int room = onRight ? rightRoom : leftRoom;
        if (room < wanted.leastWidth) {
            continue;
        }
        const int width = std::min(wanted.width, room);
        const int left = onRight ? beside.right() + 1 : beside.left() - width;
        spots.push_back({QRect(left, level, width, height), onRight});
    }
    return spots;
}

bool Overlaps(const QRect& frame, const std::vector<QRect>& open) {
    return std::any_of(open.begin(), open.end(),
                       [&frame](const QRect& other) { return other.intersects(frame); });
}

// The spot cascaded from the lowest open window it overlaps: a step below that window's top,
// so every title bar shows, and a step in from its left edge while the spot keeps the least
// width; never nearer the main window than the spot, and shorter rather than off the screen.
QRect Cascaded(const Spot& spot, const std::vector<QRect>& open, int step, const QRect& available,
               int leastWidth) {
    QRect base = spot.frame;
    for (const QRect& other : open) {
        if (other.intersects(spot.frame) &&
            std::pair(other.top(), other.left()) >= std::pair(base.top(), base.left())) {
            base = other;
        }
    }
    QRect frame = spot.frame;
    // Half its height at least, else it stays level with the spot.
    if (base.top() + step + spot.frame.height() / 2 <= available.bottom()) {
        frame.moveTop(base.top() + step);
        frame.setBottom(std::min(frame.bottom(), available.bottom()));
    }
    const int left = std::max(spot.frame.left(), base.left() + step);
    const int right = spot.onRight ? std::min(left + spot.frame.width() - 1, available.right())
                                   : spot.frame.right();
    if (right + 1 - left >= leastWidth) {
        frame.setLeft(left);
        frame.setRight(right);
    }
    return KeepInside(available, frame);
}

// The first spot no open side window covers; else the first spot, cascaded.
QRect ChooseSpot(const std::vector<Spot>& spots, const SideWindowScene& scene, int leastWidth) {
    for (const Spot& spot : spots) {
        if (!Overlaps(spot.frame, scene.open)) {
            return spot.frame;
        }
    }
    return Cascaded(spots.front(), scene.open, std::max(kLeastCascadeStep, scene.frame.top()),
                    scene.available, leastWidth);
}

}  // namespace

QRect KeepInside(const QRect& available, const QRect& frame) {
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int left = std::clamp(frame.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(frame.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

SideWindowPlace PlaceSideWindow(const SideWindowScene& scene, QSize size, int minimumWidth) {
    const int frameWidth = scene.frame.left() + scene.frame.right();
    const Wanted wanted{size.width() + frameWidth, minimumWidth + frameWidth,
                        size.height() + scene.frame.top() + scene.frame.bottom()};
    const QRect& available = scene.available;
    const QRect mainFrame = KeepInside(available, scene.mainFrame);
    std::vector<Spot> spots = SpotsBeside(available, mainFrame, mainFrame.top(), wanted);
    if (!spots.empty()) {
        return {mainFrame.topLeft(), ChooseSpot(spots, scene, wanted.leastWidth)};
    }
    // No room on either side: the main window goes to the screen edge it is nearer, which
    // leaves all the room on the other side.
    const bool toLeft = mainFrame.center().x() <= available.center().x();
    const QPoint moved(toLeft ? available.left() : available.right() + 1 - mainFrame.width(),
                       mainFrame.top());
    const QRect movedFrame(moved, mainFrame.size());
    spots = SpotsBeside(available, movedFrame, movedFrame.top(), wanted);
    if (spots.empty()) {
        // Over the main window's margin, but beside its lists.
        const QRect movedLists = scene.lists.translated(moved - scene.mainFrame.topLeft());
        spots = SpotsBeside(available, movedLists, movedFrame.top(), wanted);
    }
    if (spots.empty()) {
        // A screen too small for both: against the far edge, covering as little as it can.
        const int width = std::min(wanted.leastWidth, available.width());
        const int left = toLeft ? available.right() + 1 - width : available.left();
        spots.push_back(
            {KeepInside(available, QRect(left, movedFrame.top(), width, wanted.height)), toLeft});
    }
    return {moved, ChooseSpot(spots, scene, wanted.leastWidth)};
}

namespace {

// The frame the window manager puts around a window not shown yet: likely the main window's.
QMargins LikelyFrame(const QWidget& main) {
    const QRect frame = main.frameGeometry();
    const QRect inner = main.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Every list of the main window itself (not a combo box's pop-up), on the screen.
QRect ListsOf(const QWidget& main) {
    QRect lists;
    for (const QAbstractItemView* view : main.findChildren<QAbstractItemView*>()) {
        if (view->window() == &main && view->isVisibleTo(&main)) {
            lists |= QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
        }
    }
    return lists;
}

// The frames of the main window's own windows that are shown, but one.
std::vector<QRect> OpenSideWindows(const QWidget& main, const QWidget& except) {
    std::vector<QRect> open;
    for (const QWidget* child : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != &except && child->isWindow() && child->isVisible()) {
            open.push_back(child->frameGeometry());
        }
    }
    return open;
}

void SetFrame(QWidget& window, const QRect& frame, const QMargins& margins) {
    window.resize(frame.size().shrunkBy(margins));
    window.move(frame.topLeft());
}

}  // namespace

void PlaceBesideMainWindow(QWidget& window, QWidget& main) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = LikelyFrame(main);
    const SideWindowScene scene{screen->availableGeometry(), main.frameGeometry(), ListsOf(main),
                                margins, OpenSideWindows(main, window)};
    const SideWindowPlace place =
        PlaceSideWindow(scene, window.size(), std::max(kMinimumSideWidth, window.minimumWidth()));
    if (place.mainTopLeft != scene.mainFrame.topLeft()) {
        main.move(place.mainTopLeft);
    }
    SetFrame(window, place.frame, margins);
}

void PlaceOverMainWindow(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = LikelyFrame(main);
    QRect frame(QPoint(0, 0), window.size().grownBy(margins));
    frame.moveCenter(main.frameGeometry().center());
    SetFrame(window, KeepInside(screen->availableGeometry(), frame), margins);
}
