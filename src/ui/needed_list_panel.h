#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "award/needed_entities.h"

class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

/// The "Still needed" tab: for the award chosen, the current entities with a slot neither
/// granted, pending nor claimed by the sheets, one row each (entity, prefix, continent, slots
/// and the first QSO of the lists that claims nothing, with the check's reason). The columns
/// sort by a click on their heads; the continent box shows one continent's entities. Enter,
/// Space or a double-click on a row that names a QSO selects that QSO in the main window.
class NeededListPanel : public QWidget {
    Q_OBJECT
  public:
    NeededListPanel(const QStringList& awards, QWidget* parent);

    QComboBox* AwardBox() const { return award_; }
    QComboBox* ContinentBox() const { return continent_; }
    QTableView* Table() const { return table_; }
    QLabel* CountLine() const { return count_; }

    /// Shows an award's needed entities, the award's box set to it, the sort and the continent
    /// kept.
    void Show(const quillmark::NeededAward& award,
              const std::vector<quillmark::NeededEntity>& needed);

  signals:
    /// The user chose another award.
    void awardChosen(const QString& award);
    /// The user chose a needed row that names a QSO that claims nothing: its sheet number.
    void qsoChosen(size_t sheetRow);

  private:
    void ShowCount();

    QComboBox* award_ = nullptr;
    QComboBox* continent_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* count_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;
    QString countText_;
};
