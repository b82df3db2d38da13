#include "window_fixture.h"

namespace {

using OutputMenuTest = WindowTest;

// The menu items reach the record sheet commands with the window's groups and settings.
TEST_F(OutputMenuTest, TextItemsDeliverTheSheetAndKeepTheConfirmedCallsign) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    TForm1& win = Open();
    win.RunningSettings().callsign = "Q1OLD";
    desktop.textAnswers = {QString("Q1ME"), QString("Q1ME")};

    win.CopytoClipboard1->trigger();
    ASSERT_EQ(desktop.clipboard.size(), 1);
    EXPECT_TRUE(desktop.clipboard[0].contains("Q1XYZ"));
    EXPECT_TRUE(desktop.clipboard[0].contains("Q1ME"));
    EXPECT_EQ(desktop.textPrompts.front(), "Q1OLD");
    EXPECT_EQ(win.RunningSettings().callsign, "Q1ME");

    win.ToNotepadtextfile1->trigger();
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_NE(folder.Read("temp.tnv").find("Q1XYZ"), std::string::npos);
    EXPECT_EQ(win.Groups().single.size(), 1u);
}

}  // namespace

namespace {

TEST_F(OutputMenuTest, PrinterItemEndsSilentlyWhenTheSetupIsCancelled) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    TForm1& win = Open();
    desktop.textAnswers = {QString("Q1ME")};
    desktop.printerAnswers = {false};
    win.GeneratedirectlytoPrinter1->trigger();
    EXPECT_TRUE(desktop.printerAnswers.empty());
    EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace
