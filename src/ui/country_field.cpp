/*
 * An event filter widens a combo box on focus and restores its recorded width when focus leaves.
 * Opening a popup doesn't count as leaving, so the recorded width survives the drop-down.
 */
#include "country_field.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

class FocusWidth : public QObject {
  public:
    explicit FocusWidth(QComboBox& field) : QObject(&field), field_(field) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && !widened_) {
            Widen();
        } else if (event->type() == QEvent::FocusOut && widened_ &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            widened_ = false;
            field_.resize(ownWidth_, field_.height());
        }
        return false;
    }

  private:
    void Widen() {
        const QFontMetrics metrics = field_.fontMetrics();
        int longest = 0;
        for (int i = 0; i < field_.count(); ++i) {
            longest = std::max(longest, metrics.horizontalAdvance(field_.itemText(i)));
        }
        // The arrow and the frames around the text stay as wide as they are.
        const int text = field_.lineEdit() != nullptr ? field_.lineEdit()->width() : field_.width();
        // With a field 120 wide, its line edit 90, the longest name 200 and an average character
        // 7, this gives 120 - 90 + 200 + 14 = 244; 200 left in the parent caps it at 200.
        const int needed = field_.width() - text + longest + 2 * metrics.averageCharWidth();
        const QWidget* parent = field_.parentWidget();
        const int room = parent != nullptr ? parent->width() - field_.x() : needed;
        ownWidth_ = field_.width();
        widened_ = true;
        if (needed > ownWidth_) {
            field_.resize(std::min(needed, room), field_.height());
            field_.raise();
        }
    }

    QComboBox& field_;
    int ownWidth_ = 0;
    bool widened_ = false;
};

}  // namespace

void WidenWhileFocused(QComboBox& field) {
    // The field owns the filter. Call this once per field: a second filter would record the
    // widened width as the field's own.
    field.installEventFilter(new FocusWidth(field));
}
