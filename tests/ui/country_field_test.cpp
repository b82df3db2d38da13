/*
 * Checks that the country box widens on focus until its longest name fits, stays within its
 * parent, and returns to its old width when the focus leaves.
 */
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using CountryFieldTest = WindowTest;

TEST_F(CountryFieldTest, ShowsTheLongestNameWholeWhileItHasTheFocus) {
    TForm1& win = OpenActive();
    QComboBox* country = ComboBox3(win);
    const int ownWidth = country->width();
    int longest = 0;
    QString longestName;
    for (int i = 0; i < country->count(); ++i) {
        const int width = country->fontMetrics().horizontalAdvance(country->itemText(i));
        if (width > longest) {
            longest = width;
            longestName = country->itemText(i);
        }
    }
    // If the longest name already fitted, the widening could not be shown, so the test stops here.
    ASSERT_GT(longest, country->lineEdit()->width()) << "the field shows every name whole";

    country->setFocus();
    ProcessEvents();
    EXPECT_GE(country->lineEdit()->width(), longest) << longestName.toStdString();
    // Stands over its neighbours, still inside the window.
    EXPECT_LE(country->geometry().right(), country->parentWidget()->width());

    // Any other field will do; it only has to take the focus away.
    Edit4(win)->setFocus();
    ProcessEvents();
    EXPECT_EQ(country->width(), ownWidth);
}

}  // namespace
