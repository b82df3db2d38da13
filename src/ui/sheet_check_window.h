#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>

#include "award/sheet_check.h"

class FindingListModel;
class GroupDocument;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeView;

/// The findings of a sheet check: one line per finding (No., level, text) over the summary,
/// errors and warnings by default, the notes on request. An ordinary window beside the main
/// one: it checks again whenever the groups change, so a finding fixed in the lists goes.
/// Enter, Space or a double-click on a finding about a row asks for that row.
class SheetCheckWindow : public QDialog {
    Q_OBJECT
  public:
    /// `check` runs the check over the groups as they stand; the window runs it at once and
    /// after every change the document signals.
    SheetCheckWindow(std::function<quillmark::SheetCheck()> check, GroupDocument& document,
                     QWidget* parent);

    /// Runs the check again and shows its findings.
    void Refresh();
    /// Runs another check from now on (the granted credits may have changed), at once.
    void SetCheck(std::function<quillmark::SheetCheck()> check);
    /// Whether the groups changed since the findings shown were made.
    bool Stale() const { return stale_; }
    QTreeView* Findings() const { return findings_; }
    QComboBox* LevelFilter() const { return levelFilter_; }

  signals:
    /// A row as the sheets number it (1 is the first row of the single group).
    void rowChosen(std::size_t row);

  private:
    void ShowCounts();
    void ChooseFinding(int row);

    std::function<quillmark::SheetCheck()> check_;
    FindingListModel* model_ = nullptr;
    QComboBox* levelFilter_ = nullptr;
    QTreeView* findings_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    bool stale_ = false;
};
