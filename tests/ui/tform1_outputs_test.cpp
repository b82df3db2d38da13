/*
 * Runs the output, printer and import menu items with scripted answers in the user's place, and
 * covers the question on closing that generated sheets can cause. The group file is written before
 * the window opens, and the answers are queued before the item that asks for them is triggered.
 * The results are then read from the desktop's records, the group files and the running settings.
 */
#include <QLabel>
#include <QListView>
#include <QTimer>

#include "form_controls.h"
#include "tform2.h"
#include "window_fixture.h"

namespace {

using OutputMenuTest = WindowTest;

// The menu items reach the record sheet commands with the window's groups and settings.
TEST_F(OutputMenuTest, TextItemsDeliverTheSheetAndKeepTheConfirmedCallsign) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    TForm1& win = Open();
    win.RunningSettings().callsign = "Q1OLD";
    // Two answers, because each of the two items below asks for the callsign.
    desktop.textAnswers = {QString("Q1ME"), QString("Q1ME")};

    CopytoClipboard1(win)->trigger();
    ASSERT_EQ(desktop.clipboard.size(), 1);
    EXPECT_TRUE(desktop.clipboard[0].contains("Q1XYZ"));
    EXPECT_TRUE(desktop.clipboard[0].contains("Q1ME"));
    // The first prompt offers the callsign from the running settings, and the confirmed answer
    // then replaces it there.
    EXPECT_EQ(desktop.textPrompts.front(), "Q1OLD");
    EXPECT_EQ(win.RunningSettings().callsign, "Q1ME");

    ToNotepadtextfile1(win)->trigger();
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_NE(folder.Read("temp.tnv").find("Q1XYZ"), std::string::npos);
    // Producing sheets does not use up the group, so the QSO is still in it after two outputs.
    EXPECT_EQ(win.Groups().single.size(), 1u);
}

}  // namespace

namespace {

TEST_F(OutputMenuTest, PrinterItemEndsSilentlyWhenTheSetupIsCancelled) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    TForm1& win = Open();
    desktop.textAnswers = {QString("Q1ME")};
    desktop.printerAnswers = {false};
    GeneratedirectlytoPrinter1(win)->trigger();
    // The used-up answer proves that the printer setup was reached. Without this check a command
    // that gave up earlier would pass too, since it would show no message either.
    EXPECT_TRUE(desktop.printerAnswers.empty());
    EXPECT_TRUE(desktop.messages.empty());
}

}  // namespace

namespace {

TEST_F(OutputMenuTest, ImportMenuRunsTheDialogAndTheListShowsTheImportedQsos) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("160M", "CW", "Q1OLD")}));
    // The number in each tag must equal the length of its value, as in CALL:5 for K2CNN, or the
    // reader would cut the value short or run past it.
    const auto adif =
        folder.Write("log.adi",
                     "My log\r\n<EOH>\r\n"
                     "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n"
                     "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>40M<MODE:2>CW<DXCC:3>227<EOR>\r\n");
    TForm1& win = Open();
    desktop.fileAnswers = {QString::fromStdString(adif.string())};
    // The dialog is modal: work it once it is up, as the user would.
    QTimer::singleShot(0, &win, [&win] {
        // These steps are queued before the trigger because the trigger does not return while the
        // modal dialog is open.
        Form2(win)->Button4Click();
        Form2(win)->Button1Click();
        // If the import did not close the dialog, this does, so a failure shows in the checks
        // below and does not hang the run.
        if (Form2(win)->isVisible()) {
            Form2(win)->reject();
        }
    });
    ImportdatafromADIFfile1(win)->trigger();
    ASSERT_NE(Form2(win), nullptr);
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back().caption, "Information")
        << desktop.messages.back().text.toStdString();
    EXPECT_FALSE(Form2(win)->isVisible());
    // One stored QSO and two imported ones make three, in the group, the list, the caption and the
    // file alike.
    EXPECT_EQ(win.Groups().single.size(), 3u);
    EXPECT_EQ(ListBox2(win)->model()->rowCount(), 3);
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [3 QSOs]");
    EXPECT_EQ(FileLines("qsl_1.tnv").size(), 3u);
}

}  // namespace

namespace {

// Without a clipboard manager the sheets on the clipboard go with the program.
TEST_F(OutputMenuTest, ClosingWithTheSheetsOnAClipboardNobodyKeepsAsksFirst) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    TForm1& win = OpenActive();
    desktop.clipboardLostAtExit = true;
    desktop.textAnswers = {QString("Q1ME")};
    CopytoClipboard1(win)->trigger();
    // Dropped so that message 0 below is the question asked on closing.
    desktop.messages.clear();

    desktop.yesNoAnswers = {false};
    // No cancels the close: close() returns false and the window stays open. The question comes
    // again at the next attempt, hence two messages at the end.
    EXPECT_FALSE(win.close());
    EXPECT_TRUE(win.isVisible());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    EXPECT_TRUE(desktop.messages[0].text.contains("clipboard manager"));

    desktop.yesNoAnswers = {true};
    EXPECT_TRUE(win.close());
    EXPECT_EQ(desktop.messages.size(), 2u);
}

// Two separate reasons for silence. In the first round the clipboard outlives the program; in the
// second it does not, but a copied call has replaced the sheets by then.
TEST_F(OutputMenuTest, ClosingAsksNothingWhenTheClipboardIsKeptOrHoldsACall) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1XYZ")}));
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        TForm1& win = OpenActive();
        desktop.clipboardLostAtExit = !kept;
        desktop.textAnswers = {QString("Q1ME")};
        CopytoClipboard1(win)->trigger();
        if (!kept) {
            // A call copied since: the sheets are no longer what the clipboard holds.
            win.SelectRow(quillmark::GroupKind::Single, 0);
            CopyCalltoClipboard1(win)->trigger();
        }
        desktop.messages.clear();
        EXPECT_TRUE(win.close());
        EXPECT_TRUE(desktop.messages.empty());
        Close();
    }
}

}  // namespace
