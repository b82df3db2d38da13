#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

// The Enter key of the numeric keypad: Key_Enter with the keypad modifier, not Key_Return.
class KeypadEnterTest : public WindowTest {
  protected:
    // The form name of the control that has the keyboard focus; an editable combo box counts
    // for its line edit.
    static QString FocusedControl() {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            return {};
        }
        if (auto* combo = qobject_cast<QComboBox*>(focused->parentWidget())) {
            return combo->objectName();
        }
        return focused->objectName();
    }

    static void KeypadEnter() {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r");
        QApplication::sendEvent(target, &press);
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier, "\r");
            QApplication::sendEvent(now, &release);
        }
        ProcessEvents();
    }
};

TEST_F(KeypadEnterTest, WalksTheEntryFieldsAndAddsFromMode) {
    OpenActive();
    auto* call = Edit3(*form);
    ASSERT_NE(call, nullptr);
    call->setFocus(Qt::TabFocusReason);
    ProcessEvents();

    KeypadEnter();  // an empty call goes nowhere
    EXPECT_EQ(FocusedControl(), "Edit3");

    call->setText("DL1ABC");
    for (const char* next : {"ComboBox3", "Edit4", "Edit5", "Edit6", "ComboBox1", "ComboBox2"}) {
        KeypadEnter();
        EXPECT_EQ(FocusedControl(), next);
    }
    EXPECT_EQ(ComboBox3(*form)->currentText(), "Fed. Rep. of Germany");
    EXPECT_TRUE(form->Groups().single.empty());

    KeypadEnter();  // in Mode: Add
    ASSERT_EQ(form->Groups().single.size(), 1u);
    EXPECT_EQ(quillmark::CallOf(form->Groups().single[0]), "DL1ABC");
    EXPECT_EQ(FileLines("qsl_1.tnv").size(), 1u);
    EXPECT_EQ(FocusedControl(), "Edit3");
    EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace
