#pragma once

#include <QAbstractTableModel>
#include <array>
#include <cstddef>
#include <vector>

#include "award/sheet_check.h"

/// The findings of a sheet check as a table (No., level, text), showing the findings at a
/// least level or above: errors only, errors and warnings, or everything.
class FindingListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit FindingListModel(QObject* parent);

    /// Replaces the findings; the least level shown stays.
    void SetFindings(std::vector<quillmark::Finding> findings);
    /// Shows the findings of this level and the graver ones.
    void SetLeastLevel(quillmark::FindingLevel level);
    quillmark::FindingLevel LeastLevel() const { return leastLevel_; }
    /// How many findings of a level there are, shown or not.
    size_t CountOf(quillmark::FindingLevel level) const;
    /// The sheet row a shown finding is about; 0 for the sheets as a whole.
    size_t SheetRowOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void Select();

    std::vector<quillmark::Finding> findings_;
    std::vector<size_t> shown_;  // indexes into findings_
    std::array<size_t, 3> counts_{};
    quillmark::FindingLevel leastLevel_ = quillmark::FindingLevel::Warning;
};
