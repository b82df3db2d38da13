/*
 * Maps slot and entity states to colours and words and builds the legend from them. SlotLegend
 * takes its text and colour from SlotStateText and SlotColour, so a change there reaches the
 * swatches too. The needed entities have no SlotState: their red comes straight from the constant,
 * both in EntityStateColour and in the legend. MakeSlotLegend turns the entries into labels.
 */
#include "slot_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <utility>

#include "text_contrast.h"

using quillmark::EntityAwardState;
using quillmark::SlotState;

QColor SlotColour(SlotState state) {
    // No default case, so a compiler that warns of unhandled enumerators points here when a state
    // is added.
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

QString SlotStateText(SlotState state) {
    switch (state) {
        case SlotState::Granted:
            return "granted";
        case SlotState::Pending:
            return "pending in an application sent";
        case SlotState::New:
            return "new credit";
        case SlotState::Neither:
            break;
    }
    return "none";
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
    // Unlike a slot, an entity gets a valid colour in every case: whatever matched no return above
    // is drawn as needed.
    return kNeededSlotColour;
}

std::vector<LegendEntry> SlotLegend(bool withNeeded) {
    std::vector<LegendEntry> entries;
    const std::pair<SlotState, const char*> swatches[] = {{SlotState::Granted, "LegendGranted"},
                                                          {SlotState::Pending, "LegendPending"},
                                                          {SlotState::New, "LegendNew"}};
    for (const auto& [state, name] : swatches) {
        entries.push_back({SlotColour(state), SlotStateText(state), name});
    }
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
        // The map's legend stands in the same window as the grid's: its names differ.
        label->setObjectName(withNeeded ? QString("Map") + entry.objectName
                                        : QString(entry.objectName));
        // A QLabel does not paint its own background by default; without this the Window colour
        // set below would not show.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, entry.colour);
        palette.setColor(QPalette::WindowText, TextColourOn(entry.colour));
        label->setPalette(palette);
        label->setContentsMargins(8, 2, 8, 2);
        layout->addWidget(label);
    }
    // The labels and the layout belong to the legend, and the legend to `parent`.
    return legend;
}
