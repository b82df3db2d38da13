#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "form_controls.h"
#include "tform2.h"
#include "window_fixture.h"

namespace {

using WindowFocusTest = WindowTest;

// After an import the main window is active again with a field focused, so the next key
// reaches it; checked with the toolkit's own idea of the active window and the focus widget.
TEST_F(WindowFocusTest, TheMainWindowHasTheFocusAgainAfterAnImport) {
    const auto adif =
        folder.Write("log.adi",
                     "My log\r\n<EOH>\r\n"
                     "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n");
    TForm1& win = OpenActive();
    Edit3(win)->setFocus();
    ProcessEvents();
    desktop.fileAnswers = {QString::fromStdString(adif.string())};
    // The report box is a window of its own: it takes the activation while it is up.
    QWidget box;
    desktop.whileShowing = [&box] {
        box.show();
        box.activateWindow();
        QApplication::setActiveWindow(&box);
        ProcessEvents();
        box.hide();
    };
    QTimer::singleShot(0, &win, [&win] {
        Form2(win)->Button4Click();
        Form2(win)->Button1Click();
    });
    ImportdatafromADIFfile1(win)->trigger();
    ProcessEvents();

    EXPECT_FALSE(Form2(win)->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &win);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Edit3(win));
}

}  // namespace
