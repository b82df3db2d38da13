/*
 * Runs the text output commands against a scripted desktop that takes its answers from queues and
 * records what it is told. A test fills the groups, queues the answers, calls a command with the
 * services from Context() and then reads the recorded lists and the files in a temporary folder.
 * The expected texts come from the sheet renderers run on the same rows, so the checks are about
 * delivery, the order of steps and the stored callsign, not about the layout of a sheet.
 */
#include "text_output_commands.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "ask_callsign.h"
#include "core/qso_groups.h"
#include "recording_context.h"
#include "scripted_desktop.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_outputs.h"
#include "sheets/text_sheet.h"
#include "storage/settings.h"
#include "support/temp_folder.h"

namespace {

using quillmark::JoinSheetLines;
using quillmark::QsoLine;
using quillmark::RenderSheetPages;
using quillmark::RenderSheetText;
using quillmark::SheetRowList;

const QString kNoData = "No data to send to the Notepad !";

class TextOutputCommandsTest : public ::testing::Test {
  protected:
    UiServices Context() { return recording.Services(desktop); }

    // The fixed columns put the band at offset 0, the mode at 5, the date at 11, the call at 20
    // and the entity at 36, so a line with "England" is 43 characters long. The buffer cuts a line
    // after 127 characters.
    static QsoLine Line(const std::string& call, const std::string& entity = "England") {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%4s %-5s 08-03-05 %-15s %s", "20M", "CW",
                      call.c_str(), entity.c_str());
        return buffer;
    }
    // Numbering starts at 1 on each call, so a second call with singles would append S1 again; the
    // tests add to the other group instead.
    void AddQsos(size_t singles, size_t multiples = 0) {
        for (size_t n = 1; n <= singles; ++n) {
            groups.single.Append(Line("S" + std::to_string(n)));
        }
        for (size_t n = 1; n <= multiples; ++n) {
            groups.multiple.Append(Line("M" + std::to_string(n)));
        }
    }
    // Built anew from the groups on each call, so ask for it after the last change to them.
    SheetRowList Rows() const { return quillmark::BuildSheetRows(groups.single, groups.multiple); }
    QString PathOf(const std::string& name) const {
        return QString::fromStdString((folder / name).string());
    }
    // The sheet lines are Latin-1 bytes: 0xE9 becomes the one character with that number, where
    // reading it as UTF-8 would fail.
    static QString ClipboardText(const std::vector<std::string>& lines) {
        return QString::fromLatin1(JoinSheetLines(lines));
    }

    // The order of these members matters: recording is built from the folder's path, and groups,
    // settings and status are references into recording.
    quillmark::test::TempFolder folder;
    RecordingJob recording{folder.path()};
    quillmark::QsoGroups& groups = recording.job.groups;
    quillmark::Settings& settings = recording.job.settings;
    ScriptedDesktop desktop;
    QStringList& status =
        recording.status;  // texts set on status panel 0, and kPaint for each repaint
};

// Records the caption and prompt of the input box as well.
class PromptRecordingDesktop : public ScriptedDesktop {
  public:
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& preset) override {
        // Recorded before the base class answers, which still takes the queued answer and notes
        // the preset.
        captions.push_back(caption + "|" + prompt);
        return ScriptedDesktop::AskText(parent, caption, prompt, preset);
    }
    QStringList captions;
};

TEST(AskCallsign, ThePresetIsTheStoredCallsignAndTheAnswerIsStoredInCapitals) {
    PromptRecordingDesktop desktop;
    std::string stored = "g3xyz";
    desktop.textAnswers.push_back(QString("dl1abc/p"));
    EXPECT_EQ(AskCallsign(nullptr, desktop, stored), "DL1ABC/P");
    EXPECT_EQ(stored, "DL1ABC/P");
    EXPECT_EQ(desktop.captions, QStringList{"Your Callsign|Insert Your Callsign"});
    EXPECT_EQ(desktop.textPrompts, std::vector<QString>{"g3xyz"});

    // Cancel gives the preset back, raised too.
    stored = "w1aw";
    desktop.textAnswers.push_back(std::nullopt);
    EXPECT_EQ(AskCallsign(nullptr, desktop, stored), "W1AW");
    EXPECT_EQ(stored, "W1AW");
}

TEST_F(TextOutputCommandsTest, NoRowsWarnsAndDoesNothingElse) {
    settings.callsign = "W1AW";
    for (auto command : {ToNotepadAllPages, ToNotepadOnePerPage, ToClipboard}) {
        // Only the messages are cleared between commands. The other records pile up, so the checks
        // after the loop hold for all three commands at once.
        desktop.messages.clear();
        command(Context());
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].caption, "Information");
        EXPECT_EQ(desktop.messages[0].text, kNoData);
        EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
    }
    EXPECT_TRUE(desktop.textPrompts.empty());
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_TRUE(status.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "temp.tnv"));
    EXPECT_EQ(settings.callsign, "W1AW");
}

TEST_F(TextOutputCommandsTest, AllPagesGoToClipboardAndTempTnvWhichIsOpened) {
    // A Latin-1 entity name: the file keeps the byte, the clipboard the character.
    groups.single.Append(Line("FR/G3XYZ", "R\xE9union Island"));
    settings.callsign = "dl1abc";
    desktop.textAnswers.push_back(QString("w1aw/p"));

    ToNotepadAllPages(Context());

    EXPECT_EQ(desktop.textPrompts, std::vector<QString>{"dl1abc"});
    EXPECT_EQ(settings.callsign, "W1AW/P");
    const auto lines = RenderSheetText(Rows(), "W1AW/P");
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(folder.Read("temp.tnv"), JoinSheetLines(lines));
    // The escape ends at the "u", which is no hex digit, so the search is for the single byte
    // 0xE9.
    EXPECT_NE(folder.Read("temp.tnv").find("R\xE9union Island"), std::string::npos);
    EXPECT_EQ(desktop.clipboard, QStringList{ClipboardText(lines)});
    EXPECT_TRUE(desktop.clipboard[0].contains(QString::fromUtf8("R\u00e9union Island")));
    EXPECT_EQ(desktop.opened, QStringList{PathOf("temp.tnv")});
    // The repaint follows the text at once, so the user sees it while the command works; the empty
    // text at the end clears the panel.
    EXPECT_EQ(status, (QStringList{"   Rewriting...", kPaint, ""}));
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(TextOutputCommandsTest, CancelKeepsTheStoredCallsignInCapitals) {
    AddQsos(1);
    settings.callsign = "dl1abc";
    desktop.textAnswers.push_back(std::nullopt);
    // Cancelling the prompt does not cancel the command: the sheets are still made, with the
    // preset in capitals.
    ToClipboard(Context());
    EXPECT_EQ(settings.callsign, "DL1ABC");
    EXPECT_EQ(desktop.clipboard, QStringList{ClipboardText(RenderSheetText(Rows(), "DL1ABC"))});

    // An empty answer is an answer: the headers show no callsign.
    desktop.textAnswers.push_back(QString());
    ToClipboard(Context());
    EXPECT_EQ(settings.callsign, "");
    EXPECT_EQ(desktop.clipboard.back(), ClipboardText(RenderSheetText(Rows(), "")));
}

TEST_F(TextOutputCommandsTest, OnePerPageWritesAndOpensEachPageTheLastAsTempTnv) {
    AddQsos(20, 10);
    desktop.textAnswers.push_back(QString("W1AW"));

    ToNotepadOnePerPage(Context());

    const auto pages = RenderSheetPages(Rows(), "W1AW");
    ASSERT_EQ(pages.size(), 2u);
    // 30 rows make two pages. Pages before the last get their number after the name, and the last
    // gets the plain name, so there is no temp.tnv2.
    EXPECT_EQ(desktop.opened, (QStringList{PathOf("temp.tnv1"), PathOf("temp.tnv")}));
    EXPECT_EQ(folder.Read("temp.tnv1"), JoinSheetLines(pages[0]));
    EXPECT_EQ(folder.Read("temp.tnv"), JoinSheetLines(pages[1]));
    EXPECT_FALSE(std::filesystem::exists(folder / "temp.tnv2"));
    EXPECT_TRUE(desktop.clipboard.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(status, (QStringList{"   Rewriting...", kPaint, ""}));
}

TEST_F(TextOutputCommandsTest, OnePerPageAsksAbove250Rows) {
    AddQsos(250);
    desktop.textAnswers.push_back(QString("W1AW"));
    ToNotepadOnePerPage(Context());
    // 250 rows are ten pages of 25, the most that open without a question.
    EXPECT_TRUE(desktop.messages.empty());
    ASSERT_EQ(desktop.opened.size(), 10);
    EXPECT_EQ(desktop.opened.front(), PathOf("temp.tnv1"));
    EXPECT_EQ(desktop.opened[8], PathOf("temp.tnv9"));
    EXPECT_EQ(desktop.opened.back(), PathOf("temp.tnv"));

    // 251 rows, answered No: nothing happens, not even the prompt.
    AddQsos(0, 1);
    desktop.opened.clear();
    status.clear();
    // In lower case on purpose: had the prompt run, even cancelled, the callsign would now read
    // "KEEP".
    settings.callsign = "keep";
    desktop.yesNoAnswers.push_back(false);
    ToNotepadOnePerPage(Context());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Confirmation");
    EXPECT_EQ(desktop.messages[0].text,
              "If you click Yes, 11 Notepad windows will be opened.\n"
              "Do you really want to open these windows?");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
    // The one prompt is that of the first run, as this list was not cleared.
    EXPECT_EQ(desktop.textPrompts.size(), 1u);
    EXPECT_EQ(settings.callsign, "keep");
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_TRUE(status.empty());
    // Ten pages end with temp.tnv, so only a run of eleven could have made temp.tnv10.
    EXPECT_FALSE(std::filesystem::exists(folder / "temp.tnv10"));

    // Yes: eleven windows.
    desktop.yesNoAnswers.push_back(true);
    desktop.textAnswers.push_back(std::nullopt);
    ToNotepadOnePerPage(Context());
    EXPECT_EQ(settings.callsign, "KEEP");
    ASSERT_EQ(desktop.opened.size(), 11);
    EXPECT_EQ(desktop.opened[9], PathOf("temp.tnv10"));
    EXPECT_EQ(desktop.opened.back(), PathOf("temp.tnv"));
}

TEST_F(TextOutputCommandsTest, ClipboardGetsTheTextThenTheMessage) {
    AddQsos(26);
    desktop.textAnswers.push_back(QString("W1AW"));
    ToClipboard(Context());
    EXPECT_EQ(desktop.clipboard, QStringList{ClipboardText(RenderSheetText(Rows(), "W1AW"))});
    // 26 rows are one more than a page holds, so there are two pages; a single page has 71 lines.
    EXPECT_EQ(desktop.clipboard[0].count("\r\n"), 143);
    EXPECT_EQ(status, (QStringList{"   Generating...", kPaint, ""}));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
    EXPECT_EQ(desktop.messages[0].text,
              "DXCC Record Sheets are generated to the Clipboard.\n"
              "Open your text processor and select Paste option\n(or use CTRL+V)");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "temp.tnv"));
}

TEST_F(TextOutputCommandsTest, AFileThatCannotBeWrittenEndsTheCommandWithTheError) {
    AddQsos(30);
    folder.Write("temp.tnv", "old\r\n");
    quillmark::test::MakeReadOnly(folder / "temp.tnv");
    desktop.textAnswers.push_back(QString("W1AW"));
    desktop.textAnswers.push_back(QString("W1AW"));

    ToNotepadAllPages(Context());
    // The clipboard already holds the text; nothing is opened and the status text stays.
    EXPECT_EQ(desktop.clipboard.size(), 1);
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].text, "Cannot create file " + PathOf("temp.tnv"));
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    // No empty text at the end: the error leaves the command before the step that clears the
    // panel.
    EXPECT_EQ(status, (QStringList{"   Rewriting...", kPaint}));

    // One window a page: page 1 is delivered, the last page fails.
    ToNotepadOnePerPage(Context());
    // Each page is written and opened before the next is begun, so page 1 is already open when
    // page 2 fails on the read-only file.
    EXPECT_EQ(desktop.opened, QStringList{PathOf("temp.tnv1")});
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text, "Cannot create file " + PathOf("temp.tnv"));
    EXPECT_EQ(folder.Read("temp.tnv"), "old\r\n");
    EXPECT_EQ(status, (QStringList{"   Rewriting...", kPaint, "   Rewriting...", kPaint}));
}

}  // namespace
