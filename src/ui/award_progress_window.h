#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "award/award_grid.h"
#include "award/granted_credits.h"
#include "award/pending_slots.h"
#include "core/clock.h"
#include "core/qso_groups.h"
#include "slot_colours.h"
#include "ui_services.h"

class AwardStandingsPanel;
class Desktop;
class GroupDocument;
class QLabel;
class QListWidget;
class QPrinter;
class QTableWidget;

/// The award progress: entities against Mixed, the modes and the bands, the entity names in
/// the fixed header column, granted, pending and new slots coloured, with a legend and the
/// summary, and on a tab of its own where each award stands against its next endorsement step.
/// A
/// double-click, Enter or Space on a slot lists its QSOs and selects the first; the grid can be
/// exported as CSV and printed. An ordinary window beside the main one that counts again
/// whenever the groups change, and reads the granted credits and applications again whenever
/// they change.
class AwardProgressWindow : public QDialog {
    Q_OBJECT
  public:
    AwardProgressWindow(UiServices services, quillmark::GrantedCredits granted,
                        quillmark::PendingSlots pending, QWidget* parent);

    QTableWidget* Grid() const { return grid_; }
    AwardStandingsPanel* Standings() const { return standings_; }
    QListWidget* SlotQsos() const { return slotQsos_; }

    /// Lists the QSOs of a grid cell's slot; the Total and Current rows list nothing.
    void ShowSlotQsos(int row, int column);
    /// Counts the groups again as they stand and shows the grid, the summary and the listed
    /// slot afresh.
    void Recount();
    /// Colours the slots by other granted credits and pending slots from now on, at once.
    void SetCredits(quillmark::GrantedCredits granted, quillmark::PendingSlots pending);
    /// Whether the groups changed since the grid shown was counted.
    bool Stale() const { return stale_; }
    /// Asks a file name and writes the grid there as CSV.
    void ExportCsv();
    /// Lets the user set up the printer and prints the grid on it.
    void Print(QPrinter& printer);

  private:
    /// Which rows the check lets claim, the groups as they stand.
    std::vector<bool> ClaimingRowsNow() const;
    void FillGrid();
    /// Counts where each award stands over the grid and the granted credits.
    void ShowStandings();
    /// A bold row of column totals under the entities.
    void FillTotalRow(int row, const QString& name, const quillmark::ColumnCounts& counts);
    /// Reads the granted credits and the pending slots again and colours by them.
    void ReloadCredits();
    /// Lists the QSOs of a cell's slot, selecting none; false for a cell with no slot.
    bool ListSlot(int row, int column);
    QWidget* MakeLegend();
    void SelectQso(int listRow);

    UiServices context_;
    quillmark::GrantedCredits granted_;
    quillmark::PendingSlots pending_;
    quillmark::SheetRowList rows_;
    std::vector<bool> claiming_;  // per row: whether the check lets it claim
    quillmark::AwardGrid award_;
    QTableWidget* grid_ = nullptr;
    AwardStandingsPanel* standings_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;  // where the last export or print went, until the next action
    QLabel* slotCaption_ = nullptr;
    QListWidget* slotQsos_ = nullptr;
    std::vector<size_t> listedQsos_;  // sheet row numbers of the listed QSOs
    std::string listedEntity_;        // the slot listed, if any
    int listedColumn_ = -1;
    bool stale_ = false;
};
