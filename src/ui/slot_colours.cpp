#include "slot_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

using quillmark::EntityAwardState;
using quillmark::SlotState;

QColor SlotColour(SlotState state) {
    switch (state) {
        case SlotState::Granted:
            return kGrantedSlotColour;
        case SlotState::Pending:
            return kPendingSlotColour;
        case SlotState::New:
            return kNewSlotColour;
        case SlotState::Neither:
            break;
    }
    return {};
}

QColor EntityStateColour(EntityAwardState state) {
    switch (state) {
        case EntityAwardState::Granted:
            return kGrantedSlotColour;
        case EntityAwardState::Pending:
            return kPendingSlotColour;
        case EntityAwardState::New:
            return kNewSlotColour;
        case EntityAwardState::Needed:
            break;
    }
    return kNeededSlotColour;
}

std::vector<LegendEntry> SlotLegend(bool withNeeded) {
    std::vector<LegendEntry> entries = {
        {kGrantedSlotColour, "granted", "LegendGranted"},
        {kPendingSlotColour, "pending in an application sent", "LegendPending"},
        {kNewSlotColour, "new credit", "LegendNew"}};
    if (withNeeded) {
        entries.push_back({kNeededSlotColour, "needed", "LegendNeeded"});
    }
    return entries;
}

QWidget* MakeSlotLegend(QWidget* parent, bool withNeeded) {
    auto* legend = new QWidget(parent);
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const LegendEntry& entry : SlotLegend(withNeeded)) {
        auto* label = new QLabel(entry.text, legend);
        label->setObjectName(entry.objectName);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, entry.colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        label->setContentsMargins(8, 2, 8, 2);
        layout->addWidget(label);
    }
    return legend;
}
