#include <QComboBox>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using HelpTest = WindowTest;

TEST_F(HelpTest, HelpFileAsksTheDesktopForTheDocumentAndReportsNothing) {
    TForm1& win = Open();
    Helpfile1(win)->trigger();
    EXPECT_EQ(desktop.opened, QStringList({"quillmark.chm"}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(HelpTest, AboutShowsItsBoxAndChangesNothing) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1A")}));
    TForm1& win = Open();
    const std::string before = folder.Read("qsl_1.tnv");
    About1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "About QUILLMARK....");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("\n\n"));
    EXPECT_GT(desktop.messages[0].text.size(), 10);
    EXPECT_EQ(folder.Read("qsl_1.tnv"), before);
    EXPECT_EQ(win.Groups().single.size(), 1u);
}

}  // namespace
