/*
 * Shows an award's progress in tabs over one set of counted data: the entity grid, the standings,
 * the needed list and the world map. The sheet rows, the check and the grid are worked out from
 * the job in that order, and Recount repeats this when the groups or the credits change. The
 * needed list and the map share one chosen award and are filled by ShowNeeded when their tab is
 * seen. A slot chosen in the grid or on the map fills the QSO list, whose entries select QSOs
 * through the selectQso callback.
 */
#include "award_progress_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "award/needed_text.h"
#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "award_files_document.h"
#include "award_map_document.h"
#include "award_map_panel.h"
#include "award_map_picture.h"
#include "award_progress_document.h"
#include "award_standings_panel.h"
#include "follow_group_changes.h"
#include "item_activation.h"
#include "map/coastlines.h"
#include "needed_list_panel.h"
#include "spoken_qso.h"
#include "storage/text_file.h"
#include "text_contrast.h"
#include "ui_text.h"
#include "window_outputs.h"
#include "world_map_view.h"

using quillmark::kAwardColumnCount;

namespace {

// An empty text stands for a count of 0, so the filled slots stand out. The item can be selected
// but not edited.
QTableWidgetItem* CountItem(size_t count) {
    auto* item = new QTableWidgetItem(count > 0 ? QString::number(count) : QString());
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// The initialisers build on one another: rows_ and CheckNow read context_, and award_ reads rows_
// and check_.claiming. Members are initialised in the order the class declares them, so that
// declaration order has to be kept.
AwardProgressWindow::AwardProgressWindow(UiServices services, quillmark::GrantedCredits granted,
                                         quillmark::PendingSlots pending, QWidget* parent)
    : QDialog(parent),
      context_(std::move(services)),
      granted_(std::move(granted)),
      pending_(std::move(pending)),
      rows_(quillmark::BuildSheetRows(context_.job.groups.single, context_.job.groups.multiple)),
      check_(CheckNow()),
      award_(quillmark::BuildAwardGrid(rows_, check_.claiming, context_.job.countries,
                                       context_.job.Today(),
                                       quillmark::EntityStatus(context_.job.entities))) {
    setObjectName("AwardProgress");
    setWindowTitle("Award progress");
    resize(1060, 640);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("ProgressGrid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAccessibleName("Award progress");
    // Tab leaves the grid for the next control; the arrow keys move within it.
    grid_->setTabKeyNavigation(false);
    FillGrid();
    // The cell's row is passed on as it is, total rows included; ListSlot turns those away.
    ActOnCurrentItem(
        *grid_, [this](const QModelIndex& index) { ShowSlotQsos(index.row(), index.column()); });

    summary_ = new QLabel(
        FromSystemText(quillmark::ProgressSummary(award_, granted_, &pending_)).trimmed(), this);
    summary_->setObjectName("Summary");

    slotCaption_ = new QLabel("Double-click a slot, or press Enter on it, to list its QSOs.", this);
    slotCaption_->setObjectName("SlotCaption");
    slotQsos_ = new QListWidget(this);
    slotQsos_->setObjectName("SlotQsos");
    slotQsos_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    slotQsos_->setAccessibleName("QSOs of the slot");
    // The list's rows run in the order of listedQsos_, which turns a list row into a sheet number.
    // The row is -1 when nothing is current, hence the test before the cast.
    connect(slotQsos_, &QListWidget::currentRowChanged, this, [this](int listRow) {
        if (listRow >= 0 && static_cast<size_t>(listRow) < listedQsos_.size()) {
            SelectSheetRow(listedQsos_[static_cast<size_t>(listRow)]);
        }
    });

    auto* exportButton = new QPushButton("E&xport as CSV...", this);
    exportButton->setObjectName("ExportCsv");
    connect(exportButton, &QPushButton::clicked, this, &AwardProgressWindow::ExportCsv);
    auto* printButton = new QPushButton("&Print...", this);
    printButton->setObjectName("Print");
    connect(printButton, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        Print(printer);
    });
    auto* closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("Close");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Enter acts on the grid's cell or the listed QSO, never on a button.
    for (QPushButton* button : {exportButton, printButton, closeButton}) {
        button->setAutoDefault(false);
    }

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(slotCaption_);
    lowerLayout->addWidget(slotQsos_);
    standings_ = new AwardStandingsPanel(context_.job.folder, this);
    // The standings take award_, which the initialisers have already built.
    ShowStandings();
    try {
        rules_ = quillmark::ReadAwardRules(context_.job.folder);
    } catch (const quillmark::AwardTableError&) {
        // The standings tab names the fault; the needed list offers the award columns.
    }
    // The first choice is "Mixed", looked up in an empty rule list when the rules could not be
    // read. It comes after the reading of the rules and before the panels are connected:
    // AwardNames lists from rules_, and the handlers read chosen_.
    chosen_ = *quillmark::NeededAwardOfName(rules_.value_or(quillmark::AwardRules{}), "Mixed");
    needed_ = new NeededListPanel(AwardNames(), this);
    connect(needed_, &NeededListPanel::awardChosen, this, &AwardProgressWindow::ChooseAward);
    connect(needed_, &NeededListPanel::qsoChosen, this, &AwardProgressWindow::SelectSheetRow);
    map_ = new AwardMapPanel(AwardNames(), this);
    // The coastlines are read once, when the window is built; Recount does not read them again.
    map_->SetCoastlines(quillmark::ReadCoastlines(context_.job.folder));
    connect(map_, &AwardMapPanel::awardChosen, this, &AwardProgressWindow::ChooseAward);
    connect(map_, &AwardMapPanel::entityChosen, this, &AwardProgressWindow::ShowEntitySlot);
    // Both save signals end in SaveMap, and the flag picks the format: false for PNG, true for
    // SVG.
    connect(map_, &AwardMapPanel::savePngRequested, this, [this] { SaveMap(false); });
    connect(map_, &AwardMapPanel::saveSvgRequested, this, [this] { SaveMap(true); });
    connect(map_, &AwardMapPanel::printRequested, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        PrintMap(printer);
    });
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("ProgressTabs");
    tabs_->addTab(grid_, "&Entities");
    tabs_->addTab(standings_, "&Where each award stands");
    tabs_->addTab(needed_, "&Still needed");
    tabs_->addTab(map_, "World &map");
    // Ctrl+Tab turns the tabs wherever the focus is, as in a browser.
    const std::pair<QKeySequence::StandardKey, int> turns[] = {{QKeySequence::NextChild, 1},
                                                               {QKeySequence::PreviousChild, -1}};
    for (const auto& [keys, step] : turns) {
        connect(new QShortcut(keys, this), &QShortcut::activated, tabs_, [this, step] {
            // The count is added before the remainder so that a step back from the first tab does
            // not go negative: with 4 tabs, (0 - 1 + 4) % 4 is 3, and a step on from the last, (3
            // + 1 + 4) % 4, is 0.
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
        });
    }
    // The needed list and the map are worked out when their tab is first shown.
    connect(tabs_, &QTabWidget::currentChanged, this, &AwardProgressWindow::ShowNeededWhenSeen);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(tabs_);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    status_ = new QLabel(this);
    status_->setObjectName("StatusLine");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    QWidget* legend = MakeSlotLegend(this, false);
    // The slot list belongs to the grid and the map, whose choices fill it; the legend to the
    // grid (the map's has the needed entities too).
    connect(tabs_, &QTabWidget::currentChanged, this, [this, lower, legend] {
        QWidget* shown = tabs_->currentWidget();
        lower->setVisible(shown == grid_ || shown == map_);
        legend->setVisible(shown == grid_);
        // A message about work done on the tab just left would mislead under the new one.
        status_->clear();
    });
    buttons->addWidget(legend);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(summary_);
    layout->addWidget(status_);

    // The listed QSOs' numbers may name other QSOs after a change: none is selected from them
    // until the grid is counted again.
    FollowGroupChanges(context_.document, *this, stale_, [this] { Recount(); });
    // The credits are read again when the award files change, so the colours follow without the
    // window being opened anew.
    connect(&context_.awardFiles, &AwardFilesDocument::changed, this,
            &AwardProgressWindow::ReloadCredits);
    layout->addLayout(buttons);
}

// The constructor calls this while later members are still unset, so it may read nothing but
// context_.
quillmark::SheetCheck AwardProgressWindow::CheckNow() const {
    // The grid, the map and the needed list read only what claims and the errors' reasons.
    return quillmark::CheckSheetErrors(context_.job.groups.single, context_.job.groups.multiple,
                                       context_.job.References());
}

// Both loads must succeed before anything is replaced; if either fails, the window keeps the
// credits it had. The pending slots are worked out against the newly granted credits, so that load
// has to come before `granted` is moved away.
void AwardProgressWindow::ReloadCredits() {
    std::optional<quillmark::GrantedCredits> granted = context_.LoadGrantedCredits();
    if (!granted) {
        return;
    }
    if (std::optional<quillmark::PendingSlots> pending = context_.LoadPendingSlots(*granted)) {
        SetCredits(std::move(*granted), std::move(*pending));
    }
}

// Replaces both sets together and then counts again in full, since the grid's colours, the
// summary, the standings and the needed list depend on them. The caller should have loaded
// `pending` against this same `granted`.
void AwardProgressWindow::SetCredits(quillmark::GrantedCredits granted,
                                     quillmark::PendingSlots pending) {
    granted_ = std::move(granted);
    pending_ = std::move(pending);
    Recount();
}

// Works everything out again from the job while keeping the user's place. The current cell and the
// listed slot are remembered by entity name, not by row: when a new entity comes in above it, the
// entity of row 4 moves to row 5. What is derived from the data is refreshed after award_ has been
// rebuilt.
void AwardProgressWindow::Recount() {
    const QModelIndex current = grid_->currentIndex();
    std::string currentEntity;
    // In a total row there is no entity, so the name stays empty.
    if (current.isValid() && static_cast<size_t>(current.row()) < award_.rows.size()) {
        currentEntity = award_.rows[static_cast<size_t>(current.row())].entity;
    }
    // The order matters: the grid is built from the new rows and from what the new check says is
    // claiming.
    rows_ = quillmark::BuildSheetRows(context_.job.groups.single, context_.job.groups.multiple);
    check_ = CheckNow();
    award_ = quillmark::BuildAwardGrid(rows_, check_.claiming, context_.job.countries,
                                       context_.job.Today(),
                                       quillmark::EntityStatus(context_.job.entities));
    // From here on the sheet numbers match the groups again, so SelectSheetRow may act on them.
    stale_ = false;
    status_->clear();
    {
        // The grid's signals are held back while its cells are replaced. clearContents leaves the
        // headers, which FillGrid then sets anew.
        QSignalBlocker quiet(grid_);
        grid_->clearContents();
        FillGrid();
    }
    summary_->setText(
        FromSystemText(quillmark::ProgressSummary(award_, granted_, &pending_)).trimmed());
    ShowStandings();
    // Marked before the call, as ShowNeeded returns at once when nothing is stale. With another
    // tab in front, the mark stays until the needed list or the map is shown.
    neededStale_ = true;
    ShowNeededWhenSeen();
    // Gives the entity's row in the new grid, or -1 when it has none.
    auto rowOf = [this](const std::string& entity) {
        for (size_t row = 0; row < award_.rows.size(); ++row) {
            if (award_.rows[row].entity == entity) {
                return static_cast<int>(row);
            }
        }
        return -1;
    };
    if (const int row = rowOf(currentEntity); row >= 0) {
        // The column is kept as it was, since the number of columns is fixed.
        grid_->setCurrentCell(row, current.column());
    }
    // The slot is listed afresh; the main window's selection is the user's to keep.
    const int listedRow = rowOf(listedEntity_);
    if (listedRow >= 0) {
        ListSlot(listedRow, listedColumn_);
    } else {
        listedEntity_.clear();
        // The numbers are emptied before the widget, so a row signalled while it clears finds no
        // QSO to select.
        listedQsos_.clear();
        slotQsos_->clear();
    }
}

// Sizes the grid and fills it from award_, granted_ and pending_. The entities take the first rows
// in the order of award_.rows, so a grid row below that size is also an index into it; ListSlot
// and Recount rely on this. The total rows come after them.
void AwardProgressWindow::FillGrid() {
    const int entityRows = static_cast<int>(award_.rows.size());
    grid_->setColumnCount(static_cast<int>(kAwardColumnCount));
    const bool deleted = award_.deletedEntities > 0;
    // With 100 entities there are 101 rows, or 102 when deleted ones are among them and the
    // Current row is needed.
    grid_->setRowCount(entityRows + (deleted ? 2 : 1));
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        grid_->setHorizontalHeaderItem(
            static_cast<int>(column),
            new QTableWidgetItem(FromSystemText(quillmark::AwardColumnName(column))));
    }
    // The entity names are the vertical header: it stays in place when the grid scrolls.
    for (int row = 0; row < entityRows; ++row) {
        const quillmark::AwardGridRow& entity = award_.rows[static_cast<size_t>(row)];
        auto* header = new QTableWidgetItem(
            FromSystemText(quillmark::EntityLabel(entity.entity, entity.deleted)));
        if (entity.deleted) {
            QFont italic = grid_->font();
            italic.setItalic(true);
            header->setFont(italic);
        }
        grid_->setVerticalHeaderItem(row, header);
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            QTableWidgetItem* item = CountItem(entity.counts[column]);
            const quillmark::SlotState state =
                quillmark::StateOf(entity, column, granted_, &pending_);
            // A state without a colour gives an invalid one, and the cell then keeps the scheme's
            // own background and text colours.
            if (const QColor colour = SlotColour(state); colour.isValid()) {
                item->setBackground(colour);
                // The scheme's text colour may be as light as the slot colours.
                item->setForeground(TextColourOn(colour));
            }
            // Heard, the colour is lost: the state is said after the count.
            item->setData(Qt::AccessibleTextRole,
                          QString("%1, %2").arg(entity.counts[column]).arg(SlotStateText(state)));
            grid_->setItem(row, static_cast<int>(column), item);
        }
    }
    FillTotalRow(entityRows, "Total", award_.totals);
    // Deleted entities count in the Total row only: the current figures follow it.
    if (deleted) {
        FillTotalRow(entityRows + 1, "Current", award_.currentTotals);
    }
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every row holds one line of text: a fixed height spares laying out each cell's text to
    // size the rows, which took most of the window's opening time over many entities.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns share the width, so the counts stand apart however few entities there are.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Never narrower than a caption, bold as the current column's is ("DIGITAL", "70CM"): a
    // window placed narrow beside the main window scrolls instead of cutting them.
    QFont boldHeader = grid_->horizontalHeader()->font();
    boldHeader.setBold(true);
    const QFontMetrics captions(boldHeader);
    int widest = 0;
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        widest = std::max(
            widest, captions.horizontalAdvance(FromSystemText(quillmark::AwardColumnName(column))));
    }
    const int margins = 2 * grid_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_);
    // The header's margin is added on both sides, with 2 pixels to spare: a widest caption of 60
    // and a margin of 4 give 70.
    grid_->horizontalHeader()->setMinimumSectionSize(widest + margins + 2);
}

// Hands over the credits and the grid as they stand now, so it has to run after award_ is rebuilt.
void AwardProgressWindow::ShowStandings() {
    standings_->Show({granted_, pending_.Slots(), award_},
                     quillmark::EntityStatus(context_.job.entities));
}

// Total rows carry no slot colour and no spoken state, as they belong to no single entity.
void AwardProgressWindow::FillTotalRow(int row, const QString& name,
                                       const quillmark::ColumnCounts& counts) {
    grid_->setVerticalHeaderItem(row, new QTableWidgetItem(name));
    QFont bold = grid_->font();
    bold.setBold(true);
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        QTableWidgetItem* item = CountItem(counts[column]);
        // Overrides the empty text CountItem gives for 0: a total of nothing is shown as "0".
        item->setText(QString::number(counts[column]));
        item->setFont(bold);
        grid_->setItem(row, static_cast<int>(column), item);
    }
}

// Called when the user acts on a cell of the grid. Unlike the listing in Recount, this also
// selects the first QSO, because the user asked for the slot.
void AwardProgressWindow::ShowSlotQsos(int row, int column) {
    status_->clear();
    if (ListSlot(row, column) && !listedQsos_.empty()) {
        slotQsos_->setCurrentRow(0);
        // Selects the QSO directly, so that it does not depend on the list signalling a change of
        // row.
        SelectSheetRow(listedQsos_.front());
    }
}

// Returns false and leaves the present list alone when the cell is not an entity's slot. With 3
// entities, rows 0 to 2 are listed, while row 3 (Total) and row 4 (Current) are turned away.
bool AwardProgressWindow::ListSlot(int row, int column) {
    if (row < 0 || static_cast<size_t>(row) >= award_.rows.size() || column < 0 ||
        static_cast<size_t>(column) >= kAwardColumnCount) {
        return false;
    }
    ListEntitySlot(award_.rows[static_cast<size_t>(row)].entity, static_cast<size_t>(column));
    return true;
}

// Called for an entity chosen on the map, which names no column. It takes the award's first column
// in which the entity has a count, or the award's first column when there is none: with columns 2
// and 5 and counts of 0 and 3, column 5 is listed. The award must have at least one column. An
// entity without a row in the grid is accepted too.
void AwardProgressWindow::ShowEntitySlot(const QString& entity) {
    status_->clear();
    const std::string name = entity.toStdString();
    size_t column = chosen_.columns.front();
    for (const quillmark::AwardGridRow& row : award_.rows) {
        if (row.entity != name) {
            continue;
        }
        const auto claimed = std::find_if(chosen_.columns.begin(), chosen_.columns.end(),
                                          [&](size_t c) { return row.counts[c] > 0; });
        column = claimed != chosen_.columns.end() ? *claimed : column;
    }
    ListEntitySlot(name, column);
    if (!listedQsos_.empty()) {
        slotQsos_->setCurrentRow(0);
        SelectSheetRow(listedQsos_.front());
    }
}

// Fills the QSO list and remembers the entity and column, from which Recount lists the slot again.
// It selects nothing in the main window; callers do that when the user asked for it.
void AwardProgressWindow::ListEntitySlot(const std::string& entity, size_t column) {
    listedEntity_ = entity;
    listedColumn_ = static_cast<int>(column);
    listedQsos_ =
        quillmark::QsosOfSlot(rows_, check_.claiming, context_.job.Today(), entity, column);
    slotCaption_->setText(
        QString("QSOs of %1, %2: %3")
            .arg(FromSystemText(entity), FromSystemText(quillmark::AwardColumnName(column)))
            .arg(listedQsos_.size()));
    // Held back so that clearing and refilling the list does not call the row handler and move the
    // main window's selection.
    QSignalBlocker quiet(slotQsos_);
    slotQsos_->clear();
    for (size_t number : listedQsos_) {
        // A sheet number counts through the groups as one sequence; this turns it back into a kind
        // of group and an index within it.
        const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(context_.job.groups, number);
        const QString line = FromSystemText(
            quillmark::TrimTrailingBlanks(context_.job.groups.Of(place.kind)[place.index]));
        // Numbers are padded to 5 places so that the lines align in the fixed font: 42 is written
        // as three spaces, 42 and two more spaces. Passing the list as parent also adds the item
        // to it, in the order of listedQsos_.
        auto* item = new QListWidgetItem(QString("%1  ").arg(number, 5) + line, slotQsos_);
        item->setData(Qt::AccessibleTextRole,
                      QString("No. %1, %2").arg(number).arg(SpokenQso(line)));
    }
}

// Sheet numbers start at 1, so with 250 rows the numbers 1 to 250 are taken, and 0 and 251 are
// ignored. Nothing is selected while the numbers are stale or when no selectQso callback was
// given.
void AwardProgressWindow::SelectSheetRow(size_t number) {
    if (stale_ || !context_.selectQso || number == 0 || number > rows_.size()) {
        return;
    }
    const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(context_.job.groups, number);
    context_.selectQso(place.kind, static_cast<int>(place.index));
}

// Made anew for each save or print, with this window, the desktop services and the status line.
WindowOutputs AwardProgressWindow::Outputs() {
    return {this, context_.desktop, status_};
}

void AwardProgressWindow::ExportCsv() {
    Outputs().SaveFile(
        "Export award progress", "award_progress.csv", "CSV files (*.csv);;All files (*)",
        [this] {
            // The text is split and joined again so that each line, the last one too, ends in
            // kLineEnd.
            std::string text;
            for (const std::string& line : quillmark::SplitLines(quillmark::ProgressCsv(award_))) {
                text += line + quillmark::kLineEnd;
            }
            return text;
        },
        "The award progress");
}

void AwardProgressWindow::Print(QPrinter& printer) {
    Outputs().Print(printer, "The printer could not print the grid.",
                    [this](QTextDocument& document, const QPrinter&) {
                        // The document is built from the counted grid and the credits in memory,
                        // not read back from the table, so the selection and column widths on
                        // screen play no part.
                        document.setHtml(AwardProgressHtml(award_, granted_, &pending_));
                    });
}

// The names for both award boxes. With rules read, they are the rules' names in the rules' order;
// otherwise they are the columns that have an award of their own.
QStringList AwardProgressWindow::AwardNames() const {
    QStringList names;
    if (rules_) {
        for (const quillmark::AwardRule& rule : *rules_) {
            names << FromSystemText(rule.name);
        }
        return names;
    }
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        if (quillmark::HasAward(column)) {
            names << FromSystemText(quillmark::AwardColumnName(column));
        }
    }
    return names;
}

// Both award boxes lead here. ShowNeeded then passes the choice to both panels, so the two boxes
// agree. A name that is not found leaves the present choice as it is.
void AwardProgressWindow::ChooseAward(const QString& award) {
    if (const auto chosen = quillmark::NeededAwardOfName(rules_.value_or(quillmark::AwardRules{}),
                                                         award.toStdString())) {
        chosen_ = *chosen;
        neededStale_ = true;
        ShowNeededWhenSeen();
    }
}

// Tied to tab changes and called after each change of data or award, so the work is done just when
// one of its two tabs is in front.
void AwardProgressWindow::ShowNeededWhenSeen() {
    const QWidget* shown = tabs_->currentWidget();
    if (shown == needed_ || shown == map_) {
        ShowNeeded();
    }
}

// Brings the needed list and the map up to date together, so changing between their tabs costs
// nothing more. Once filled, it does nothing until Recount or ChooseAward sets neededStale_ again.
void AwardProgressWindow::ShowNeeded() {
    if (!neededStale_) {
        return;
    }
    const quillmark::NeededSources sources{.entities = context_.job.entities,
                                           .countries = context_.job.countries,
                                           .granted = granted_,
                                           .pending = pending_.Slots(),
                                           .rows = rows_,
                                           .check = check_};
    // The states come first, as the needed list is drawn from them.
    states_ = quillmark::EntityAwardStates(chosen_, sources);
    neededList_ = quillmark::NeededEntities(chosen_, sources, states_);
    needed_->Show(chosen_, neededList_);
    // Show takes its vectors by value, so the map gets copies and states_ stays whole for SaveMap
    // and PrintMap.
    map_->Show(FromSystemText(chosen_.name), chosen_.columns, states_);
    neededStale_ = false;
}

// ShowNeeded runs first so that the file holds the present states and needed list. The picture
// refers to states_ without copying it, and the writers capture local variables by reference, so
// SaveFile must have finished with them before this method returns.
void AwardProgressWindow::SaveMap(bool svg) {
    ShowNeeded();
    const AwardMapPicture picture{FromSystemText(chosen_.name), states_, map_->Map()->Coastlines()};
    // Makes the award's name fit for a file name: "A #1" becomes "A_1", and the SVG is offered as
    // award_map_A_1.svg.
    const QString award = FromSystemText(chosen_.name).replace(' ', '_').remove('#');
    // At this width the picture is 1080 high: 1000 for the map and 80 for the strip with the
    // legend.
    const int width = 2000;
    if (svg) {
        Outputs().SaveFile(
            "Save the award map", "award_map_" + award + ".svg",
            "SVG images (*.svg);;All files (*)",
            [&] {
                // The needed list goes in as the description, so the SVG also says in words what
                // the colours show.
                return AwardMapSvg(picture, width,
                                   FromSystemText(quillmark::NeededText(chosen_, neededList_)))
                    .toStdString();
            },
            "The award map");
    } else {
        Outputs().SaveFile(
            "Save the award map", "award_map_" + award + ".png",
            "PNG images (*.png);;All files (*)",
            [&] { return AwardMapPng(picture, width).toStdString(); }, "The award map");
    }
}

// Brings the states and the needed list up to date before composing, as SaveMap does. A4 is set
// before the printer is handed on, so it is the size printing starts from.
void AwardProgressWindow::PrintMap(QPrinter& printer) {
    ShowNeeded();
    printer.setPageSize(QPageSize(QPageSize::A4));
    Outputs().Print(
        printer, "The printer could not print the map.",
        [this](QTextDocument& document, const QPrinter& setUp) {
            // The printable part of the sheet in the document's 96-dpi units.
            const QSizeF page = setUp.pageLayout().paintRect(QPageLayout::Inch).size() * 96;
            ComposeAwardMapDocument(
                document, page, {FromSystemText(chosen_.name), states_, map_->Map()->Coastlines()},
                chosen_, neededList_);
        });
}
