#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "award/entity_award_states.h"
#include "map/coastlines.h"

class QComboBox;
class QLabel;
class QPushButton;
class WorldMapView;

/// The award map's tab: the award chosen, the map with its legend, the count of entities in
/// each state (the text a screen reader takes for the picture, with the needed list of the
/// tab before), and the buttons that save the map as PNG or SVG and print it.
class AwardMapPanel : public QWidget {
    Q_OBJECT
  public:
    AwardMapPanel(const QStringList& awards, QWidget* parent);

    QComboBox* AwardBox() const { return award_; }
    WorldMapView* Map() const { return map_; }
    QLabel* Counts() const { return counts_; }
    /// Shown over the map when the coastlines could not be read; hidden otherwise.
    QLabel* CoastlineFault() const { return fault_; }

    /// The coastlines the map draws; a fault says why there are none.
    void SetCoastlines(quillmark::CoastlineFile file);
    /// Shows an award's entities, the award's box set to it.
    void Show(const QString& award, std::vector<size_t> columns,
              std::vector<quillmark::EntityAwardSlots> entities);

  signals:
    void awardChosen(const QString& award);
    void entityChosen(const QString& entity);
    void savePngRequested();
    void saveSvgRequested();
    void printRequested();

  private:
    QComboBox* award_ = nullptr;
    WorldMapView* map_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* fault_ = nullptr;
};
