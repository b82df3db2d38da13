/*
 * Drives the set-aside, bring-back and ADIF export commands through their menu actions and checks
 * the messages, the lists and the files afterwards. A test writes the list files, opens the
 * window, puts the user's answers into the scripted desktop and then triggers an action. Answers
 * must be queued before the trigger, because the command asks while it runs. The desktop keeps the
 * messages in the order shown, so the tests read them by position: the question first, the report
 * or error after it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "form_controls.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;
using namespace std::chrono_literals;

// The second line differs from the first only in its call, so it adds no band, mode or country
// that the first does not cover. The third is new in all three.
const std::string kKept = QsoLineOf("20M", "CW", "JA1A", "Japan");
const std::string kSameSlots = QsoLineOf("20M", "CW", "JA1B", "Japan");
const std::string kSpain = QsoLineOf("15M", "PHONE", "EA1A", "Spain");

QAction* KeepOnlyNewCredits1(const TForm1& form) {
    return FindControl<QAction>(form, "KeepOnlyNewCredits1");
}
QAction* BringBackSetAside1(const TForm1& form) {
    return FindControl<QAction>(form, "BringBackSetAside1");
}

QAction* ExportSheetsAdif1(const TForm1& form) {
    return FindControl<QAction>(form, "ExportSheetsAdif1");
}

class EnvelopeCommandTest : public WindowTest {
  protected:
    // The file must be on disk before the window opens, since the single list is filled from it.
    // Row numbers follow the file: kSameSlots is No. 2.
    TForm1& OpenWithLines() {
        folder.Write("qsl_1.tnv", FileText({kKept, kSameSlots, kSpain}));
        return Open();
    }
};

TEST_F(EnvelopeCommandTest, KeepOnlyAsksWithThePlanAndOnNoChangesNothing) {
    TForm1& win = OpenWithLines();
    desktop.yesNoAnswers = {false};
    KeepOnlyNewCredits1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    const QString text = desktop.messages[0].text;
    EXPECT_TRUE(text.startsWith("QSOs:  3 -> 2\nPages: 1 -> 1\n")) << text.toStdString();
    EXPECT_TRUE(
        text.endsWith("1 QSOs of the single-QSO list to set aside:\n\nSet these QSOs "
                      "aside in qsl_1_set_aside.tnv?"))
        << text.toStdString();
    // The listing shows the line without blanks at its end, so any padding is cut off here before
    // comparing.
    const std::string shown = kSameSlots.substr(0, kSameSlots.find_last_not_of(' ') + 1);
    EXPECT_EQ(desktop.messages[0].listing,
              QStringList{QString::fromStdString("No.     2  " + shown)});
    // After No, memory and disk must both be as they were, and no set-aside file may have been
    // started.
    EXPECT_EQ(win.Groups().single.size(), 3u);
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kKept, kSameSlots, kSpain}));
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_set_aside.tnv"));
}

TEST_F(EnvelopeCommandTest, OnYesTheLinesGoAsideAndBringBackReturnsThem) {
    TForm1& win = OpenWithLines();
    desktop.yesNoAnswers = {true};
    KeepOnlyNewCredits1(win)->trigger();
    EXPECT_EQ(win.Groups().single.Lines(), (std::vector<std::string>{kKept, kSpain}));
    EXPECT_EQ(ListBox2(win)->model()->rowCount(), 2);
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [2 QSOs]");
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kKept, kSpain}));
    EXPECT_EQ(FileLines("qsl_1_set_aside.tnv"), (std::vector<std::string>{kSameSlots}));
    // Set aside, as brought back, is reported.
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text,
              "1 QSOs are set aside in qsl_1_set_aside.tnv; \"Bring back the QSOs set aside\" "
              "returns them.");

    // Clearing the messages makes index 0 the report of the bring-back.
    desktop.messages.clear();
    BringBackSetAside1(win)->trigger();
    // The line returns to row 2, between its old neighbours, and not to the end of the list.
    EXPECT_EQ(win.Groups().single.Lines(), (std::vector<std::string>{kKept, kSameSlots, kSpain}));
    EXPECT_EQ(ListBox2(win)->model()->rowCount(), 3);
    EXPECT_EQ(FileLines("qsl_1.tnv"), (std::vector<std::string>{kKept, kSameSlots, kSpain}));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "1 QSOs are back in the single-QSO list.");
}

// However many lines go aside, the question lists every one of them.
TEST_F(EnvelopeCommandTest, TheQuestionListsEveryLineToSetAside) {
    std::vector<std::string> lines;
    // Sixty QSOs that differ only in call, JA100 to JA159: the first claims the slots and the
    // other 59 add nothing.
    for (int i = 0; i < 60; ++i) {
        lines.push_back(QsoLineOf("20M", "CW", "JA" + std::to_string(100 + i), "Japan"));
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    folder.Write("qsl_1.tnv", text);
    TForm1& win = Open();
    desktop.yesNoAnswers = {false};
    KeepOnlyNewCredits1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    const QStringList& listing = desktop.messages[0].listing;
    ASSERT_EQ(listing.size(), 59);
    // The number is right-aligned, so 60 has one blank fewer before it than a one-digit number.
    EXPECT_TRUE(listing.last().startsWith("No.    60  ")) << listing.last().toStdString();
    EXPECT_FALSE(desktop.messages[0].text.contains("quillmark-cli"));
}

// Today is the window's clock: on the day before the QSOs they lie in the future, claim nothing
// and would all go aside.
TEST_F(EnvelopeCommandTest, TodayComesFromTheWindowsClock) {
    clock = [] { return std::chrono::sys_days{std::chrono::year{2008} / 1 / 1} + 23h; };
    TForm1& win = OpenWithLines();
    desktop.yesNoAnswers = {false};
    KeepOnlyNewCredits1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    const QString text = desktop.messages[0].text;
    EXPECT_TRUE(text.startsWith("QSOs:  3 -> 0\n")) << text.toStdString();
}

TEST_F(EnvelopeCommandTest, AFailedWriteShowsTheErrorAndKeepsTheList) {
    TForm1& win = OpenWithLines();
    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
    desktop.yesNoAnswers = {true};
    KeepOnlyNewCredits1(win)->trigger();
    // The question and then the error. The list keeps all three QSOs, so it still matches the file
    // that could not be written.
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].caption, "Error");
    EXPECT_EQ(win.Groups().single.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1_set_aside.tnv"));
}

TEST_F(EnvelopeCommandTest, AdifExportWritesTheRowsInSheetOrderWhereTheUserSays) {
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("40M", "CW", "JA1C", "Japan")}));
    TForm1& win = OpenWithLines();
    const std::filesystem::path target = folder / "sheets.adi";
    desktop.saveFileAnswers = {QString::fromStdString(target.string())};
    ExportSheetsAdif1(win)->trigger();
    ASSERT_EQ(desktop.savePresets.size(), 1u);
    EXPECT_TRUE(desktop.savePresets[0].endsWith("/record_sheets.adi"));
    const std::string text = folder.Read("sheets.adi");
    // The single list's rows first, then the multiple list's, numbered as the sheets number them.
    const size_t first = text.find("<CALL:4>JA1A");
    const size_t second = text.find("<CALL:4>JA1B");
    const size_t third = text.find("<CALL:4>EA1A");
    const size_t fourth = text.find("<CALL:4>JA1C");
    // find gives npos, the largest size_t, for a missing call. With the last position known to be
    // real, the rising chain below also proves that the first three calls were found.
    ASSERT_NE(fourth, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, fourth);
    // Row 4 is the multiple list's only QSO, after three single rows. The 1 in the tag is the
    // length of the value "4".
    EXPECT_NE(text.find("<APP_QUILLMARK_ROW:1>4"), std::string::npos) << text;
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
    EXPECT_TRUE(desktop.messages[0].text.startsWith("4 QSOs are saved in "));
}

// A "<" in a call would be read back as a tag: it is left out, and the message says where.
TEST_F(EnvelopeCommandTest, AdifExportNamesTheRowsWhoseTagTextWasLeftOut) {
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("40M", "CW", "<EOR>JA1C", "Japan")}));
    TForm1& win = OpenWithLines();
    const std::filesystem::path target = folder / "sheets.adi";
    desktop.saveFileAnswers = {QString::fromStdString(target.string())};
    ExportSheetsAdif1(win)->trigger();
    // Only the "<" goes, and the length is counted after that: EOR>JA1C has 8 characters, not 9.
    EXPECT_NE(folder.Read("sheets.adi").find("<CALL:8>EOR>JA1C"), std::string::npos);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.endsWith(
        "\n\"<\" was left out of the CALL or COUNTRY of row 4: an import would read the text "
        "after it as a field."))
        << desktop.messages[0].text.toStdString();
}

TEST_F(EnvelopeCommandTest, AdifExportCancelledWritesNothingAndAFailureShowsAnError) {
    TForm1& win = OpenWithLines();
    // No answer stands for Cancel in the save dialog, which ends the command without a message.
    desktop.saveFileAnswers = {std::nullopt};
    ExportSheetsAdif1(win)->trigger();
    EXPECT_TRUE(desktop.messages.empty());

    // The parent folder does not exist, so the export cannot create the file.
    const std::filesystem::path unreachable = folder / "no such folder" / "sheets.adi";
    desktop.saveFileAnswers = {QString::fromStdString(unreachable.string())};
    ExportSheetsAdif1(win)->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

}  // namespace
