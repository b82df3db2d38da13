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
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "award_files_document.h"
#include "award_progress_document.h"
#include "award_standings_panel.h"
#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/text_file.h"
#include "desktop.h"
#include "follow_group_changes.h"
#include "item_activation.h"
#include "ui_text.h"

using quillmark::kAwardColumnCount;
using quillmark::SlotState;

namespace {

QTableWidgetItem* CountItem(size_t count) {
    auto* item = new QTableWidgetItem(count > 0 ? QString::number(count) : QString());
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QLabel* Swatch(const QColor& colour, const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setContentsMargins(8, 2, 8, 2);
    return label;
}

}  // namespace

AwardProgressWindow::AwardProgressWindow(UiServices services, quillmark::GrantedCredits granted,
                                         quillmark::PendingSlots pending, QWidget* parent)
    : QDialog(parent),
      context_(std::move(services)),
      granted_(std::move(granted)),
      pending_(std::move(pending)),
      rows_(quillmark::BuildSheetRows(context_.job.groups.single, context_.job.groups.multiple)),
      claiming_(ClaimingRowsNow()),
      award_(quillmark::BuildAwardGrid(rows_, claiming_, context_.job.countries,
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
    FillGrid();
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
    connect(slotQsos_, &QListWidget::currentRowChanged, this, &AwardProgressWindow::SelectQso);

    auto* exportButton = new QPushButton("Export as CSV...", this);
    exportButton->setObjectName("ExportCsv");
    connect(exportButton, &QPushButton::clicked, this, &AwardProgressWindow::ExportCsv);
    auto* printButton = new QPushButton("Print...", this);
    printButton->setObjectName("Print");
    connect(printButton, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        Print(printer);
    });
    auto* closeButton = new QPushButton("Close", this);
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
    ShowStandings();
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("ProgressTabs");
    tabs->addTab(grid_, "Entities");
    tabs->addTab(standings_, "Where each award stands");
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(tabs);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    status_ = new QLabel(this);
    status_->setObjectName("StatusLine");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeLegend());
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
    connect(&context_.awardFiles, &AwardFilesDocument::changed, this,
            &AwardProgressWindow::ReloadCredits);
    layout->addLayout(buttons);
}

std::vector<bool> AwardProgressWindow::ClaimingRowsNow() const {
    return quillmark::ClaimingRows(quillmark::CheckSheetErrors(
        context_.job.groups.single, context_.job.groups.multiple, context_.job.References()));
}

void AwardProgressWindow::ReloadCredits() {
    std::optional<quillmark::GrantedCredits> granted = context_.LoadGrantedCredits();
    if (!granted) {
        return;
    }
    if (std::optional<quillmark::PendingSlots> pending = context_.LoadPendingSlots(*granted)) {
        SetCredits(std::move(*granted), std::move(*pending));
    }
}

void AwardProgressWindow::SetCredits(quillmark::GrantedCredits granted,
                                     quillmark::PendingSlots pending) {
    granted_ = std::move(granted);
    pending_ = std::move(pending);
    Recount();
}

void AwardProgressWindow::Recount() {
    const QModelIndex current = grid_->currentIndex();
    std::string currentEntity;
    if (current.isValid() && static_cast<size_t>(current.row()) < award_.rows.size()) {
        currentEntity = award_.rows[static_cast<size_t>(current.row())].entity;
    }
    rows_ = quillmark::BuildSheetRows(context_.job.groups.single, context_.job.groups.multiple);
    claiming_ = ClaimingRowsNow();
    award_ =
        quillmark::BuildAwardGrid(rows_, claiming_, context_.job.countries, context_.job.Today(),
                                  quillmark::EntityStatus(context_.job.entities));
    stale_ = false;
    {
        QSignalBlocker quiet(grid_);
        grid_->clearContents();
        FillGrid();
    }
    summary_->setText(
        FromSystemText(quillmark::ProgressSummary(award_, granted_, &pending_)).trimmed());
    ShowStandings();
    auto rowOf = [this](const std::string& entity) {
        for (size_t row = 0; row < award_.rows.size(); ++row) {
            if (award_.rows[row].entity == entity) {
                return static_cast<int>(row);
            }
        }
        return -1;
    };
    if (const int row = rowOf(currentEntity); row >= 0) {
        grid_->setCurrentCell(row, current.column());
    }
    // The slot is listed afresh; the main window's selection is the user's to keep.
    const int listedRow = rowOf(listedEntity_);
    if (listedRow >= 0) {
        ListSlot(listedRow, listedColumn_);
    } else {
        listedEntity_.clear();
        listedQsos_.clear();
        slotQsos_->clear();
    }
}

void AwardProgressWindow::FillGrid() {
    const int entityRows = static_cast<int>(award_.rows.size());
    grid_->setColumnCount(static_cast<int>(kAwardColumnCount));
    const bool deleted = award_.deletedEntities > 0;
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
            if (const QColor colour =
                    SlotColour(quillmark::StateOf(entity, column, granted_, &pending_));
                colour.isValid()) {
                item->setBackground(colour);
            }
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
    grid_->horizontalHeader()->setMinimumSectionSize(widest + margins + 2);
}

void AwardProgressWindow::ShowStandings() {
    standings_->Show({granted_, pending_.Slots(), award_},
                     quillmark::EntityStatus(context_.job.entities));
}

void AwardProgressWindow::FillTotalRow(int row, const QString& name,
                                       const quillmark::ColumnCounts& counts) {
    grid_->setVerticalHeaderItem(row, new QTableWidgetItem(name));
    QFont bold = grid_->font();
    bold.setBold(true);
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        QTableWidgetItem* item = CountItem(counts[column]);
        item->setText(QString::number(counts[column]));
        item->setFont(bold);
        grid_->setItem(row, static_cast<int>(column), item);
    }
}

QWidget* AwardProgressWindow::MakeLegend() {
    auto* legend = new QWidget(this);
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Swatch(kGrantedSlotColour, "granted", "LegendGranted"));
    layout->addWidget(
        Swatch(kPendingSlotColour, "pending in an application sent", "LegendPending"));
    layout->addWidget(Swatch(kNewSlotColour, "new credit", "LegendNew"));
    return legend;
}

void AwardProgressWindow::ShowSlotQsos(int row, int column) {
    if (ListSlot(row, column) && !listedQsos_.empty()) {
        slotQsos_->setCurrentRow(0);
        SelectQso(0);
    }
}

bool AwardProgressWindow::ListSlot(int row, int column) {
    if (row < 0 || static_cast<size_t>(row) >= award_.rows.size() || column < 0 ||
        static_cast<size_t>(column) >= kAwardColumnCount) {
        return false;
    }
    const std::string& entity = award_.rows[static_cast<size_t>(row)].entity;
    listedEntity_ = entity;
    listedColumn_ = column;
    listedQsos_ = quillmark::QsosOfSlot(rows_, claiming_, context_.job.Today(), entity,
                                        static_cast<size_t>(column));
    slotCaption_->setText(
        QString("QSOs of %1, %2: %3")
            .arg(FromSystemText(entity),
                 FromSystemText(quillmark::AwardColumnName(static_cast<size_t>(column))))
            .arg(listedQsos_.size()));
    QSignalBlocker quiet(slotQsos_);
    slotQsos_->clear();
    for (size_t number : listedQsos_) {
        const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(context_.job.groups, number);
        const quillmark::QsoLine line = context_.job.groups.Of(place.kind)[place.index];
        slotQsos_->addItem(FromSystemText(quillmark::TrimTrailingBlanks(line))
                               .prepend(QString("%1  ").arg(number, 5)));
    }
    return true;
}

void AwardProgressWindow::SelectQso(int listRow) {
    if (stale_ || listRow < 0 || static_cast<size_t>(listRow) >= listedQsos_.size() ||
        !context_.selectQso) {
        return;
    }
    const size_t number = listedQsos_[static_cast<size_t>(listRow)];
    const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(context_.job.groups, number);
    context_.selectQso(place.kind, static_cast<int>(place.index));
}

void AwardProgressWindow::ExportCsv() {
    // The export is for the user's spreadsheet: among their documents, not beside the lists.
    std::optional<QString> target = context_.desktop.AskSaveFileName(
        this, "Export award progress", UserDocumentsFolder() + "/award_progress.csv",
        "CSV files (*.csv);;All files (*)");
    if (!target) {
        return;
    }
    try {
        const std::string path = target->toStdString();
        quillmark::AtomicTextWriter writer(path);
        for (const std::string& line : quillmark::SplitLines(quillmark::ProgressCsv(award_))) {
            writer.WriteLine(line);
        }
        writer.Commit();
    } catch (const quillmark::FileError& error) {
        context_.desktop.ShowMessage(this, "Error", FromSystemText(error.what()),
                                     MessageIcon::Error);
        return;
    }
    status_->setText("Saved in " + *target);
    context_.desktop.ShowMessage(this, "Information", "The award progress is saved in " + *target,
                                 MessageIcon::Information);
}

void AwardProgressWindow::Print(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!context_.desktop.SetupPrinter(this, printer, 0)) {
        return;
    }
    QTextDocument document;
    document.setHtml(AwardProgressHtml(award_, granted_, &pending_));
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        context_.desktop.ShowMessage(this, "Error", "The printer could not print the grid.",
                                     MessageIcon::Error);
        return;
    }
    // Printed to a file, the user must learn where it went.
    status_->setText(printer.outputFileName().isEmpty()
                         ? "Sent to the printer " + printer.printerName()
                         : "Printed to " + printer.outputFileName());
}
