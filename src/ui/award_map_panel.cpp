/*
 * Builds the award map's tab and passes the user's actions outward as signals, without acting on
 * them itself. A chosen award leaves through awardChosen, and the new picture comes back through
 * Show, which sets the award box, counts the entities by state and hands them on to the map.
 * SetCoastlines works apart from Show, so the coastlines stay in place while the award changes.
 */
#include "award_map_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "award_choice.h"
#include "slot_colours.h"
#include "ui_text.h"
#include "world_map_view.h"

using quillmark::EntityAwardState;

AwardMapPanel::AwardMapPanel(const QStringList& awards, QWidget* parent) : QWidget(parent) {
    setObjectName("AwardMap");
    auto* top = new QHBoxLayout;
    award_ = AddAwardChoice(*top, awards, this);
    top->addStretch();
    auto* savePng = new QPushButton("Save as P&NG...", this);
    savePng->setObjectName("SaveMapPng");
    auto* saveSvg = new QPushButton("Save as S&VG...", this);
    saveSvg->setObjectName("SaveMapSvg");
    auto* print = new QPushButton("Print map and needed &list...", this);
    print->setObjectName("PrintMap");
    for (QPushButton* button : {savePng, saveSvg, print}) {
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter would
        // then press it.
        button->setAutoDefault(false);
        top->addWidget(button);
    }

    fault_ = new QLabel(this);
    fault_->setObjectName("CoastlineFault");
    fault_->setWordWrap(true);
    fault_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fault_->hide();
    map_ = new WorldMapView(this);
    counts_ = new QLabel(this);
    counts_->setObjectName("MapCounts");
    counts_->setWordWrap(true);
    counts_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fault_);
    layout->addWidget(map_, 1);
    layout->addWidget(MakeSlotLegend(this, true), 0, Qt::AlignLeft);
    layout->addWidget(counts_);

    // textActivated follows the user's own choice, so Show can set the box without awardChosen
    // being sent again.
    connect(award_, &QComboBox::textActivated, this, &AwardMapPanel::awardChosen);
    connect(map_, &WorldMapView::entityChosen, this, &AwardMapPanel::entityChosen);
    connect(savePng, &QPushButton::clicked, this, &AwardMapPanel::savePngRequested);
    connect(saveSvg, &QPushButton::clicked, this, &AwardMapPanel::saveSvgRequested);
    connect(print, &QPushButton::clicked, this, &AwardMapPanel::printRequested);
}

void AwardMapPanel::SetCoastlines(quillmark::CoastlineFile file) {
    fault_->setVisible(!file.fault.empty());
    // With no fault the text is the bare prefix, which stays unseen because the label has just
    // been hidden.
    fault_->setText("The map is drawn without coastlines: " + FromSystemText(file.fault));
    map_->SetCoastlines(std::move(file.coastlines));
}

void AwardMapPanel::Show(const QString& award, std::vector<size_t> columns,
                         std::vector<quillmark::EntityAwardSlots> entities) {
    {
        const QSignalBlocker quiet(award_);
        award_->setCurrentText(award);
    }
    QStringList counts;
    // A state without entities is still named, with its count of 0, so the sentence keeps the same
    // parts in the same order for each award.
    for (EntityAwardState state : {EntityAwardState::Granted, EntityAwardState::Pending,
                                   EntityAwardState::New, EntityAwardState::Needed}) {
        counts << QString("%1 %2")
                      .arg(quillmark::CountInState(entities, state))
                      .arg(quillmark::EntityAwardStateName(state));
    }
    counts_->setText(
        QString("%1, of the current entities: %2. The Still needed tab lists the needed ones.")
            .arg(award, counts.join(", ")));
    // The entities are moved away here, so the counts have to be taken from them first.
    map_->SetEntities(std::move(entities), award, std::move(columns));
}
