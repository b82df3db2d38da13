/*
 * Shows the award map as a widget and turns hovering, clicks and keys into the entity they mean.
 * The map's frame is worked out from the widget's present size whenever it is needed, and painting
 * and hit testing share it, so they agree after a resize. The current entity is kept as an index
 * that is either -1 or points to an entity with a position, which painting relies on when it reads
 * that position. Clicks and arrow keys change it the same way, and a choice is announced by the
 * entity's name, not its index.
 */
#include "world_map_view.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "award/award_slots.h"
#include "ui_text.h"
#include "world_map_painter.h"

namespace {

const char* SlotStateName(quillmark::SlotState state) {
    switch (state) {
        case quillmark::SlotState::Granted:
            return "granted";
        case quillmark::SlotState::Pending:
            return "pending";
        case quillmark::SlotState::New:
            return "new";
        case quillmark::SlotState::Neither:
            // Leaves the switch for the return below, which also gives an answer for a value
            // outside the enum.
            break;
    }
    return "needed";
}

}  // namespace

WorldMapView::WorldMapView(QWidget* parent) : QWidget(parent) {
    setObjectName("WorldMap");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(360, 180);
    setAccessibleName("World map");
}

void WorldMapView::SetCoastlines(std::vector<quillmark::Coastline> coastlines) {
    coastlines_ = std::move(coastlines);
    update();
}

void WorldMapView::SetEntities(std::vector<quillmark::EntityAwardSlots> entities,
                               const QString& award, std::vector<size_t> columns) {
    // The name is copied before the list is replaced, because the same index may mean another
    // entity in the new list.
    const std::string current =
        current_ >= 0 ? entities_[static_cast<size_t>(current_)].entity : std::string();
    entities_ = std::move(entities);
    award_ = award;
    columns_ = std::move(columns);
    current_ = -1;
    for (size_t i = 0; i < entities_.size() && !current.empty(); ++i) {
        // An entity that has no position now is not made current again, so the index stays on a
        // placed one. Should a name occur twice, the last placed one wins.
        if (entities_[i].entity == current && entities_[i].position) {
            current_ = static_cast<int>(i);
        }
    }
    setAccessibleDescription(
        QString("%1. Arrow keys go from entity to entity, Enter lists the slot's QSOs; the Still "
                "needed tab lists the needed entities.")
            .arg(award_));
    update();
}

QRectF WorldMapView::Frame() const {
    return MapFrameWithDotsIn(QRectF(rect()));
}

std::optional<QPointF> WorldMapView::DotOf(const QString& entity) const {
    for (const quillmark::EntityAwardSlots& placed : entities_) {
        if (placed.position && FromSystemText(placed.entity) == entity) {
            return PlaceInFrame(*placed.position, Frame());
        }
    }
    return std::nullopt;
}

int WorldMapView::EntityAt(const QPointF& point) const {
    const QRectF frame = Frame();
    // A little beyond the dot, so a small one is easy to hit.
    qreal nearest = DotRadius(frame) + 3;
    int found = -1;
    for (size_t i = 0; i < entities_.size(); ++i) {
        if (!entities_[i].position) {
            continue;
        }
        const QPointF offset = PlaceInFrame(*entities_[i].position, frame) - point;
        const qreal distance = std::hypot(offset.x(), offset.y());
        // The limit starts at the reach and shrinks with every hit. In a frame 700 wide it starts
        // at 2.8 + 3 = 5.8; at equal distances the later entity in the list wins.
        if (distance <= nearest) {
            nearest = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

QString WorldMapView::DescriptionOf(int entity) const {
    // A -1 becomes a huge index in the cast, and at() then throws std::out_of_range; callers pass
    // an index they have checked.
    const quillmark::EntityAwardSlots& e = entities_.at(static_cast<size_t>(entity));
    QStringList states;
    // Stops at the shorter of the two lists, so a slot without a column, or a column without a
    // slot, is left out.
    for (size_t i = 0; i < e.slotStates.size() && i < columns_.size(); ++i) {
        states << FromSystemText(quillmark::AwardColumnName(columns_[i])) + " " +
                      SlotStateName(e.slotStates[i]);
    }
    return QString("%1 (%2, %3): %4")
        .arg(FromSystemText(e.entity), FromSystemText(e.prefix), FromSystemText(e.continent),
             states.join(", "));
}

bool WorldMapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int entity = EntityAt(help->pos());
        if (entity >= 0) {
            QToolTip::showText(help->globalPos(), DescriptionOf(entity), this);
        } else {
            QToolTip::hideText();
            // Ignored, so that Qt can offer the tooltip request to the parent widget.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void WorldMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame = Frame();
    PaintWorldMap(painter, frame, coastlines_, entities_, ScreenMapColours(palette()));
    if (current_ >= 0) {
        // A ring in the highlight colour around the current dot, as the list views mark theirs.
        const qreal radius = DotRadius(frame) + 3;
        // Set again, because PaintWorldMap restored the painter to the state it was given in.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(PlaceInFrame(*entities_[static_cast<size_t>(current_)].position, frame),
                            radius, radius);
    }
}

void WorldMapView::mousePressEvent(QMouseEvent* event) {
    const int entity = EntityAt(event->position());
    if (event->button() != Qt::LeftButton || entity < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Made current before the signal, so a listener that asks for Current() already gets the
    // clicked entity.
    MakeCurrent(entity);
    emit entityChosen(FromSystemText(entities_[static_cast<size_t>(entity)].entity));
}

int WorldMapView::NextPlaced(int from, int step) const {
    // The search starts one step beyond `from`, so `from` may be -1 or the entity count, just
    // outside the list. The step is 1 or -1.
    for (int i = from + step; i >= 0 && i < static_cast<int>(entities_.size()); i += step) {
        if (entities_[static_cast<size_t>(i)].position) {
            return i;
        }
    }
    return -1;
}

void WorldMapView::keyPressEvent(QKeyEvent* event) {
    const int count = static_cast<int>(entities_.size());
    int next = -1;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            next = NextPlaced(current_, 1);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            // With no current entity, going back starts past the end and finds the last placed
            // one. Going forward needs no such case, as -1 already lies just before the first.
            next = NextPlaced(current_ < 0 ? count : current_, -1);
            break;
        case Qt::Key_Home:
            next = NextPlaced(-1, 1);
            break;
        case Qt::Key_End:
            next = NextPlaced(count, -1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (current_ >= 0) {
                emit entityChosen(FromSystemText(entities_[static_cast<size_t>(current_)].entity));
            }
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // At either end of the list nothing more is found, and the current dot stays where it is
    // instead of wrapping round.
    if (next >= 0) {
        MakeCurrent(next);
    }
}

void WorldMapView::MakeCurrent(int entity) {
    current_ = entity;
    const QString said = DescriptionOf(entity);
    // The name is set before the event goes out, so a screen reader that asks in answer gets the
    // new text.
    setAccessibleName("World map: " + said);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    update();
}
