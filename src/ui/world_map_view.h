#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "award/entity_award_states.h"
#include "map/coastlines.h"

/// The award map on the screen: the coastlines and a dot per entity, coloured by its state.
/// Hovering a dot names the entity and its slots; a click, or Enter or Space on the dot the
/// arrow keys made current, chooses it. Tab leaves the map as it leaves any field.
class WorldMapView : public QWidget {
    Q_OBJECT
  public:
    explicit WorldMapView(QWidget* parent);

    void SetCoastlines(std::vector<quillmark::Coastline> coastlines);
    /// The entities of an award, its name and its columns, in the Country list's order; the
    /// current dot stays on its entity where it still has one.
    void SetEntities(std::vector<quillmark::EntityAwardSlots> entities, const QString& award,
                     std::vector<size_t> columns);

    const std::vector<quillmark::Coastline>& Coastlines() const { return coastlines_; }
    const std::vector<quillmark::EntityAwardSlots>& Entities() const { return entities_; }
    /// Where an entity's dot stands in the widget now; nothing for an entity without one.
    std::optional<QPointF> DotOf(const QString& entity) const;
    /// The entity whose dot lies under a point, the nearest where dots crowd; -1 for none.
    int EntityAt(const QPointF& point) const;
    /// What the tooltip and a screen reader say of an entity: "Japan (JA, AS): Mixed granted".
    QString DescriptionOf(int entity) const;
    /// The entity the arrow keys made current; -1 before any.
    int Current() const { return current_; }

    QSize sizeHint() const override { return {720, 360}; }

  signals:
    /// An entity's dot was chosen by a click or by Enter or Space.
    void entityChosen(const QString& entity);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRectF Frame() const;
    /// Makes a placed entity current, the dot ringed and named to a screen reader.
    void MakeCurrent(int entity);
    /// The next placed entity from `from` in a direction, -1 when there is none.
    int NextPlaced(int from, int step) const;

    std::vector<quillmark::Coastline> coastlines_;
    std::vector<quillmark::EntityAwardSlots> entities_;
    QString award_;
    std::vector<size_t> columns_;
    int current_ = -1;
};
