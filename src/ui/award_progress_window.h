#pragma once

#include <QColor>
#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "award/award_grid.h"
#include "award/granted_credits.h"
#include "core/qso_groups.h"

class Desktop;
class QLabel;
class QListWidget;
class QPrinter;
class QTableWidget;

/// The backgrounds of granted slots and of new ones.
inline const QColor kGrantedSlotColour(168, 218, 168);
inline const QColor kNewSlotColour(255, 200, 110);
/// The background of a slot by its state, on the screen and on paper; an invalid colour (none)
/// for a slot neither new nor granted.
QColor SlotColour(quillmark::SlotState state);

/// What the award progress window reads of the main window, for as long as it is open. It is
/// application-modal, so the groups cannot change under it.
struct AwardProgressContext {
    std::filesystem::path programFolder;
    const quillmark::QsoGroups& groups;
    const quillmark::EntityTable& entities;  // for the check that decides what rows claim
    const quillmark::CountryList& countries;
    Desktop& desktop;
    /// Selects a QSO in the main window's list of its group.
    std::function<void(quillmark::GroupKind kind, int row)> selectQso;
};

/// The award progress: entities against Mixed, the modes and the bands, the entity names in
/// the fixed header column, granted and new slots coloured, with a legend and the summary. A
/// double-click on a slot lists its QSOs and selects the first; the grid can be exported as
/// CSV and printed.
class AwardProgressWindow : public QDialog {
    Q_OBJECT
  public:
    AwardProgressWindow(AwardProgressContext context, quillmark::GrantedCredits granted,
                        QWidget* parent);

    QTableWidget* Grid() const { return grid_; }
    QListWidget* SlotQsos() const { return slotQsos_; }

    /// Lists the QSOs of a grid cell's slot; the Total row lists nothing.
    void ShowSlotQsos(int row, int column);
    /// Asks a file name and writes the grid there as CSV.
    void ExportCsv();
    /// Lets the user set up the printer and prints the grid on it.
    void Print(QPrinter& printer);

  private:
    void FillGrid();
    QWidget* MakeLegend();
    void SelectQso(int listRow);

    AwardProgressContext context_;
    quillmark::GrantedCredits granted_;
    quillmark::SheetRowList rows_;
    std::vector<bool> claiming_;  // per row: whether the check lets it claim
    quillmark::AwardGrid award_;
    QTableWidget* grid_ = nullptr;
    QLabel* slotCaption_ = nullptr;
    QListWidget* slotQsos_ = nullptr;
    std::vector<size_t> listedQsos_;  // sheet row numbers of the listed QSOs
};
