#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "award/award_grid.h"
#include "award/award_thresholds.h"
#include "award/entity_award_states.h"
#include "award/granted_credits.h"
#include "award/needed_entities.h"
#include "award/pending_slots.h"
#include "core/clock.h"
#include "core/qso_groups.h"
#include "slot_colours.h"
#include "ui_services.h"

class AwardMapPanel;
class AwardStandingsPanel;
class Desktop;
class NeededListPanel;
class GroupDocument;
class QLabel;
class QListWidget;
class QPrinter;
class QTableWidget;
class QTabWidget;
struct WindowOutputs;

/// The award progress: entities against Mixed, the modes and the bands, the entity names in
/// the fixed header column, granted, pending and new slots coloured, with a legend and the
/// summary; on tabs of their own where each award stands against its next endorsement step, the
/// entities an award still needs and the world map of that award's entities. A double-click,
/// Enter or Space on a slot, or choosing an entity's dot, lists its QSOs and selects the first;
/// the grid can be exported as CSV and printed, the map saved as PNG or SVG and printed with the
/// needed list. An ordinary window beside the main one that counts again whenever the groups
/// change, and reads the granted credits and applications again whenever they change.
class AwardProgressWindow : public QDialog {
    Q_OBJECT
  public:
    AwardProgressWindow(UiServices services, quillmark::GrantedCredits granted,
                        quillmark::PendingSlots pending, QWidget* parent);

    QTableWidget* Grid() const { return grid_; }
    AwardStandingsPanel* Standings() const { return standings_; }
    QListWidget* SlotQsos() const { return slotQsos_; }
    QTabWidget* Tabs() const { return tabs_; }
    NeededListPanel* Needed() const { return needed_; }
    AwardMapPanel* Map() const { return map_; }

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
    /// Shows the needed list and the map of another award: a name the needed list takes.
    void ChooseAward(const QString& award);
    /// Lists the QSOs of an entity's slot of the chosen award, the first slot the sheets claim
    /// (else the award's first), and selects the first QSO.
    void ShowEntitySlot(const QString& entity);
    /// Asks a file name and writes the map there as PNG, or as SVG with the needed list as its
    /// description.
    void SaveMap(bool svg);
    /// Lets the user set up the printer and prints the map, its legend and the needed list on
    /// A4 landscape pages.
    void PrintMap(QPrinter& printer);

  private:
    /// The check of the groups as they stand.
    quillmark::SheetCheck CheckNow() const;
    /// The awards the needed list and the map offer: those of the steps table, else the award
    /// columns.
    QStringList AwardNames() const;
    /// Works out the chosen award's needed list and entity states afresh and shows them, unless
    /// they stand as the lists and credits are.
    void ShowNeeded();
    /// The same while their tab is shown: otherwise when it next is.
    void ShowNeededWhenSeen();
    /// Selects the QSO of a sheet number in the main window; none while the grid is stale.
    void SelectSheetRow(size_t number);
    WindowOutputs Outputs();
    void FillGrid();
    /// Counts where each award stands over the grid and the granted credits.
    void ShowStandings();
    /// A bold row of column totals under the entities.
    void FillTotalRow(int row, const QString& name, const quillmark::ColumnCounts& counts);
    /// Reads the granted credits and the pending slots again and colours by them.
    void ReloadCredits();
    /// Lists the QSOs of a cell's slot, selecting none; false for a cell with no slot.
    bool ListSlot(int row, int column);
    /// Lists the QSOs of an entity's slot, selecting none.
    void ListEntitySlot(const std::string& entity, size_t column);
    void SelectQso(int listRow);

    UiServices context_;
    quillmark::GrantedCredits granted_;
    quillmark::PendingSlots pending_;
    quillmark::SheetRowList rows_;
    quillmark::SheetCheck check_;  // its claiming: per row, whether the check lets it claim
    quillmark::AwardGrid award_;
    std::optional<quillmark::AwardRules> rules_;  // none when the steps table cannot be read
    quillmark::NeededAward chosen_;
    std::vector<quillmark::EntityAwardSlots> states_;  // of the chosen award, as last shown
    std::vector<quillmark::NeededEntity> neededList_;  // likewise
    bool neededStale_ = true;
    QTableWidget* grid_ = nullptr;
    AwardStandingsPanel* standings_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    NeededListPanel* needed_ = nullptr;
    AwardMapPanel* map_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;  // where the last export or print went, until the next action
    QLabel* slotCaption_ = nullptr;
    QListWidget* slotQsos_ = nullptr;
    std::vector<size_t> listedQsos_;  // sheet row numbers of the listed QSOs
    std::string listedEntity_;        // the slot listed, if any
    int listedColumn_ = -1;
    bool stale_ = false;
};
