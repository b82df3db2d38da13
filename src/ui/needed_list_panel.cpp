#include "needed_list_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "award/needed_text.h"
#include "award_choice.h"
#include "item_activation.h"
#include "ui_text.h"

namespace {

enum Column { kEntity, kPrefix, kContinent, kSlots, kQso, kColumns };

// What a column sorts by: the entities in the list's order, the slots by their number, the
// QSOs by their sheet number with the rows that name none last.
constexpr int kSortRole = Qt::UserRole;
// The sheet number of the first QSO that claims nothing, on the entity's cell; 0 for none.
constexpr int kQsoRole = Qt::UserRole + 1;

struct Continent {
    const char* code;
    const char* name;
};
constexpr Continent kContinents[] = {
    {"AF", "Africa"},        {"AN", "Antarctica"}, {"AS", "Asia"},         {"EU", "Europe"},
    {"NA", "North America"}, {"OC", "Oceania"},    {"SA", "South America"}};

QStandardItem* Cell(const QString& text, const QVariant& sortKey) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(sortKey, kSortRole);
    return item;
}

}  // namespace

NeededListPanel::NeededListPanel(const QStringList& awards, QWidget* parent) : QWidget(parent) {
    setObjectName("NeededList");
    auto* choices = new QHBoxLayout;
    award_ = AddAwardChoice(*choices, awards, this);
    continent_ = new QComboBox(this);
    continent_->setObjectName("ContinentChoice");
    continent_->setAccessibleName("Continent");
    continent_->addItem("All continents", QString());
    for (const Continent& continent : kContinents) {
        continent_->addItem(QString("%1 (%2)").arg(continent.name, continent.code),
                            QString(continent.code));
    }
    auto* continentLabel = new QLabel("C&ontinent:", this);
    continentLabel->setBuddy(continent_);
    choices->addWidget(continentLabel);
    choices->addWidget(continent_);
    choices->addStretch();

    model_ = new QStandardItemModel(0, kColumns, this);
    model_->setHorizontalHeaderLabels(
        {"Entity", "Prefix", "Continent", "Slots", "QSO that claims nothing"});
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(model_);
    shown_->setSortRole(kSortRole);
    shown_->setFilterKeyColumn(kContinent);
    table_ = new QTableView(this);
    table_->setObjectName("NeededTable");
    table_->setAccessibleName("Entities still needed");
    table_->setModel(shown_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next field instead of walking its cells.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(kEntity, Qt::AscendingOrder);
    ActOnCurrentItem(*table_, [this](const QModelIndex& index) {
        const size_t row = shown_->index(index.row(), kEntity).data(kQsoRole).value<size_t>();
        if (row > 0) {
            emit qsoChosen(row);
        }
    });

    count_ = new QLabel(this);
    count_->setObjectName("NeededCount");
    count_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(table_, 1);
    layout->addWidget(count_);

    connect(award_, &QComboBox::textActivated, this, &NeededListPanel::awardChosen);
    connect(continent_, &QComboBox::currentIndexChanged, this, [this] {
        const QString code = continent_->currentData().toString();
        shown_->setFilterRegularExpression(
            code.isEmpty() ? QRegularExpression()
                           : QRegularExpression("^" + QRegularExpression::escape(code) + "$"));
        ShowCount();
    });
}

void NeededListPanel::Show(const quillmark::NeededAward& award,
                           const std::vector<quillmark::NeededEntity>& needed) {
    {
        const QSignalBlocker quiet(award_);
        award_->setCurrentText(FromSystemText(award.name));
    }
    model_->removeRows(0, model_->rowCount());
    int order = 0;
    for (const quillmark::NeededEntity& entity : needed) {
        const size_t firstQso = entity.unclaimed.empty() ? 0 : entity.unclaimed.front().row;
        const QString qso = FromSystemText(quillmark::UnclaimedQsoText(entity.unclaimed));
        QList<QStandardItem*> row = {
            Cell(FromSystemText(entity.entity), order++),
            Cell(FromSystemText(entity.prefix), FromSystemText(entity.prefix)),
            Cell(FromSystemText(entity.continent), FromSystemText(entity.continent)),
            Cell(FromSystemText(quillmark::NeededSlotsText(entity.columns)),
                 static_cast<qulonglong>(entity.columns.size())),
            Cell(qso, firstQso > 0 ? static_cast<qulonglong>(firstQso)
                                   : std::numeric_limits<qulonglong>::max())};
        row[kEntity]->setData(static_cast<qulonglong>(firstQso), kQsoRole);
        row[kQso]->setToolTip(qso);
        model_->appendRow(row);
    }
    table_->resizeColumnsToContents();
    countText_ = FromSystemText(quillmark::NeededCountText(award, needed));
    ShowCount();
}

void NeededListPanel::ShowCount() {
    const QString code = continent_->currentData().toString();
    count_->setText(code.isEmpty() ? countText_
                                   : countText_ + QString(" Shown: %1 in %2.")
                                                      .arg(shown_->rowCount())
                                                      .arg(continent_->currentText()));
}
