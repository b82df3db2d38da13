#pragma once

#include <QDialog>
#include <cstddef>

#include "award/sheet_check.h"

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

/// The findings of a sheet check: one line per finding (No., level, text) over the summary.
/// A double-click on a finding about a row asks for that row.
class SheetCheckWindow : public QDialog {
    Q_OBJECT
  public:
    SheetCheckWindow(const quillmark::SheetCheck& check, QWidget* parent);

  signals:
    /// A row as the sheets number it (1 is the first row of the single group).
    void rowChosen(std::size_t row);

  private:
    void FindingDoubleClicked(QTreeWidgetItem* item);

    QTreeWidget* findings_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
};
