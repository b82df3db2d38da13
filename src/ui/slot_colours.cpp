#include "slot_colours.h"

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
