/*
 * Shows award standings as a read-only table with an explanatory note, or a fault text in their
 * place. The constructor builds both and reads the rules once; whether rules_ holds a value then
 * decides which stays visible. Each Show call computes the standings from its arguments and those
 * stored rules, then rewrites every row and the note.
 */
#include "award_standings_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui_text.h"

namespace {

// The header labels, the cells array in Show and its column loop share this count and one column
// order.
constexpr int kColumns = 6;

QTableWidgetItem* Item(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

AwardStandingsPanel::AwardStandingsPanel(const std::filesystem::path& programFolder,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName("AwardStandings");
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("StandingsTable");
    table_->setAccessibleName("Where each award stands");
    table_->setHorizontalHeaderLabels(
        {"Award", "Granted", "After pending", "If granted", "Next step", "Missing"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    note_ = new QLabel(this);
    note_->setObjectName("StandingsNote");
    note_->setWordWrap(true);
    fault_ = new QLabel(this);
    fault_->setObjectName("StandingsFault");
    fault_->setWordWrap(true);
    fault_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fault_);
    layout->addWidget(table_, 1);
    layout->addWidget(note_);
    try {
        // A throw here leaves rules_ empty and skips hiding the fault label, so the handler only
        // has to set its text and hide the other two. Exceptions of other types leave the
        // constructor.
        rules_ = quillmark::ReadAwardRules(programFolder);
        fault_->hide();
    } catch (const quillmark::AwardTableError& error) {
        fault_->setText("The award standings cannot be shown: " + FromSystemText(error.what()));
        table_->hide();
        note_->hide();
    }
}

void AwardStandingsPanel::Show(const quillmark::StandingSlots& counted,
                               const quillmark::EntityStatus& status) {
    if (!rules_) {
        return;
    }
    const std::vector<quillmark::AwardStanding> standings =
        quillmark::AwardStandings(counted, *rules_, status);
    // Shrinking drops surplus rows from an earlier call; in the rest, setItem deletes the old item
    // as the table takes the new one.
    table_->setRowCount(static_cast<int>(standings.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const quillmark::AwardStanding& s = standings[static_cast<size_t>(row)];
        // A missing count of 3 shows as "3", and 0 as "-".
        const QString cells[kColumns] = {FromSystemText(s.award),
                                         QString::number(s.granted),
                                         QString::number(s.afterPending),
                                         QString::number(s.ifGranted),
                                         FromSystemText(s.nextStep),
                                         s.missing > 0 ? QString::number(s.missing) : QString("-")};
        for (int column = 0; column < kColumns; ++column) {
            table_->setItem(row, column,
                            Item(cells[column], column == 0 ? Qt::AlignLeft : Qt::AlignRight));
        }
    }
    // The text form's closing lines say what the figures mean.
    const std::string text = quillmark::AwardStandingsText(standings);
    // Keeps what follows the first blank line, so the text must contain one.
    note_->setText(FromSystemText(text.substr(text.find("\n\n") + 2)).trimmed());
}
