#include "item_activation.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace {

class ItemKeys : public QObject {
  public:
    ItemKeys(QAbstractItemView& view, std::function<void(const QModelIndex&)> act)
        : QObject(&view), view_(view), act_(std::move(act)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool acts = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                          key->key() == Qt::Key_Space;
        if (!acts || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        if (view_.currentIndex().isValid()) {
            act_(view_.currentIndex());
        }
        return true;
    }

  private:
    QAbstractItemView& view_;
    std::function<void(const QModelIndex&)> act_;
};

}  // namespace

void ActOnCurrentItem(QAbstractItemView& view, std::function<void(const QModelIndex&)> act) {
    QObject::connect(&view, &QAbstractItemView::doubleClicked, &view, act);
    view.installEventFilter(new ItemKeys(view, std::move(act)));
}
