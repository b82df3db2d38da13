#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

/// Runs `act` on the view's current item when the user presses Enter, Return or Space in it,
/// and on an item double-clicked; the keys go no further, so no default button takes them.
void ActOnCurrentItem(QAbstractItemView& view, std::function<void(const QModelIndex&)> act);
