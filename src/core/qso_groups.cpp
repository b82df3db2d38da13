#include "core/qso_groups.h"

namespace quillmark {

GroupPlace PlaceOfSheetRow(const QsoGroups& groups, size_t rowNumber) {
    const size_t singleCount = groups.single.size();
    if (rowNumber <= singleCount) {
        return {GroupKind::Single, rowNumber - 1};
    }
    return {GroupKind::Multiple, rowNumber - 1 - singleCount};
}

std::string GroupCaption(GroupKind kind, size_t count) {
    const char* head =
        kind == GroupKind::Single ? "Single QSO on the QSL [" : "Multiple QSOs on the QSL [";
    return head + std::to_string(count) + " QSOs]";
}

}  // namespace quillmark
