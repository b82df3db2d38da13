#include "list_keys.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListView>

namespace {

void ClearWhenOtherSelects(QListView& list, QListView& other) {
    QObject::connect(
        list.selectionModel(), &QItemSelectionModel::selectionChanged, &other, [&list, &other] {
            if (list.selectionModel()->hasSelection() && other.selectionModel()->hasSelection()) {
                other.clearSelection();
                other.selectionModel()->clearCurrentIndex();
            }
        });
}

}  // namespace

void ConnectListKeys(QListView& single, QListView& multiple, QAction& moveUp, QAction& moveDown) {
    ClearWhenOtherSelects(single, multiple);
    ClearWhenOtherSelects(multiple, single);
    moveUp.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    moveDown.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    for (QAction* move : {&moveUp, &moveDown}) {
        move->setShortcutContext(Qt::WidgetShortcut);
        move->setShortcutVisibleInContextMenu(true);
        multiple.addAction(move);
    }
}
