/*
 * Triggers the merge command from the main window's menu and checks the message boxes, the opened
 * document and the files written. The groups come from qsl_1.tnv and qsl_2.tnv in the program
 * folder, which are written before Open() so that the window has them when the command runs. The
 * merged document lands in that program folder, while the data source goes to the current folder,
 * which the fixture points at a second temporary folder.
 */
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "form_controls.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "rtf/rtf.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

/// The main window over a program folder, with a working folder of its own made current
/// for the data source the command writes there.
class WordMenuTest : public WindowTest {
  protected:
    // The initializer saves the old current folder before the body changes it, and the destructor
    // goes back to it before workFolder is destroyed.
    WordMenuTest() : previousFolder(fs::current_path()) { fs::current_path(workFolder.path()); }
    ~WordMenuTest() override { fs::current_path(previousFolder); }

    quillmark::test::TempFolder workFolder;
    fs::path previousFolder;
};

// The merge itself succeeds here and only the opening fails, so the box has to give the path of
// the finished document as well as the reason. The window must not fall back on a text viewer of
// its own.
TEST_F(WordMenuTest, AMergedDocumentNoProgramTakesIsNamedInTheErrorBox) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1AAA", "Japan")}));
    TForm1& win = Open();
    desktop.textAnswers = {QString("dl1abc")};
    desktop.openerFails = true;
    Generate1(win)->trigger();
    ProcessEvents();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    const fs::path merged = folder / quillmark::kMergedDocumentFile;
    EXPECT_TRUE(desktop.messages[0].text.contains(QString::fromStdString(merged.string())));
    EXPECT_TRUE(desktop.messages[0].text.contains("no word processor is registered for RTF",
                                                  Qt::CaseInsensitive));
    EXPECT_TRUE(win.findChildren<QWidget*>("TextViewer").isEmpty());
}

TEST_F(WordMenuTest, MergesTheWindowsGroupsAndOpensTheDocument) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "Q1AAA", "Japan"),
                                        QsoLineOf("40M", "CW", "Q2BBB", "Spain")}));
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ao" would be read as one.
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("15M", "RTTY", "Q3CCC",
                                                  "Cura\xE7"
                                                  "ao")}));
    TForm1& win = Open();
    desktop.textAnswers = {QString("dl1abc")};

    Generate1(win)->trigger();

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(win.RunningSettings().callsign, "DL1ABC");
    EXPECT_EQ(win.StatusText(), "");
    const fs::path merged = folder / quillmark::kMergedDocumentFile;
    EXPECT_EQ(desktop.opened, QStringList{QString::fromStdString(merged.string())});
    const std::string rtf = folder.Read(quillmark::kMergedDocumentFile);
    const auto tokens = quillmark::TokenizeRtf(rtf, "merged");
    const std::string text = quillmark::RtfPlainText(tokens, 0, tokens.size());
    EXPECT_NE(text.find("DL1ABC"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    // The only record of the second file gets number 3, after the two from the first, so numbering
    // runs on across the groups. The line breaks around it keep the match to whole fields.
    EXPECT_NE(text.find("\n3\nQ3CCC\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cura\xE7"
                        "ao"),
              std::string::npos);
    // The data source went to the working folder: header, 3 records, 22 fillers.
    EXPECT_EQ(quillmark::SplitLines(workFolder.Read(quillmark::kMergeSourceFile)).size(), 26u);
}

// No group files are written, so the command stops at the warning, before it asks for a callsign.
TEST_F(WordMenuTest, EmptyGroupsOnlyWarn) {
    TForm1& win = Open();

    Generate1(win)->trigger();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "No data to send to the MS Word !");
    EXPECT_TRUE(desktop.textPrompts.empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

}  // namespace
