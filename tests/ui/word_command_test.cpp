/*
 * Runs ToMsWord against a temporary program folder and a scripted desktop, then checks the
 * messages, prompts, status texts and files that the run leaves behind. The groups, settings and
 * status that the tests use are references into one recording object, so rows added through
 * AddQsos are the rows the command merges. Answers to the callsign prompt are queued on the
 * desktop before the call. The failure cases also check how far the command got, by its last
 * status text and by which files do not exist.
 */
#include "word_command.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/qso_groups.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "recording_context.h"
#include "scripted_desktop.h"
#include "sheets/sheet_rows.h"
#include "storage/settings.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends as they are on disk, which the exact comparison with
// ExpectedSource needs. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A program folder with the shipped template, and a working folder of its own, made the
/// current folder while the test runs (the data source is written there).
class WordCommandTest : public ::testing::Test {
  protected:
    // All members are built before this body runs, so recording is handed programFolder before the
    // directory is created here. The old current folder is likewise saved before the last line
    // changes it.
    WordCommandTest() : previousFolder(fs::current_path()) {
        fs::create_directories(programFolder);
        fs::create_directories(workFolder);
        fs::copy_file(quillmark::test::BuiltProgramFolder() / quillmark::kTemplateFile,
                      programFolder / quillmark::kTemplateFile);
        fs::current_path(workFolder);
    }
    // Runs before the members are destroyed, so the process has already left workFolder when the
    // temporary folder object goes.
    ~WordCommandTest() override { fs::current_path(previousFolder); }

    UiServices Context() { return recording.Services(desktop); }

    // Builds rows with calls S1, S2 and so on for the single group and M1, M2 and so on for the
    // multiple group, so a call found in the output tells which group it came from. The band is
    // right-aligned in 4 columns and the call padded to 15, giving " 20M CW    08-03-05 S1
    // England".
    void AddQsos(size_t singles, size_t multiples) {
        auto line = [](const std::string& call) {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "%4s %-5s 08-03-05 %-15s %s", "20M", "CW",
                          call.c_str(), "England");
            return quillmark::QsoLine(buffer);
        };
        for (size_t n = 1; n <= singles; ++n) {
            groups.single.Append(line("S" + std::to_string(n)));
        }
        for (size_t n = 1; n <= multiples; ++n) {
            groups.multiple.Append(line("M" + std::to_string(n)));
        }
    }

    // The callsign is fixed here, so the result fits only a run whose callsign ends up as DL1XYZ.
    // Every line, the last one included, ends in "\r\n".
    std::string ExpectedSource() const {
        std::string text;
        for (const std::string& line : quillmark::BuildMergeSource(
                 quillmark::BuildSheetRows(groups.single, groups.multiple), "DL1XYZ")) {
            text += line + "\r\n";
        }
        return text;
    }

    // Declaration order matters from here on: the two paths derive from folder, recording takes
    // programFolder, and the references bind to parts of recording.
    quillmark::test::TempFolder folder;
    fs::path programFolder = folder / "program";
    fs::path workFolder = folder / "work";
    fs::path previousFolder;
    RecordingJob recording{programFolder};
    quillmark::QsoGroups& groups = recording.job.groups;
    quillmark::Settings& settings = recording.job.settings;
    ScriptedDesktop desktop;
    QStringList& status = recording.status;
};

TEST_F(WordCommandTest, NoRowsWarnsAndAsksNothing) {
    ToMsWord(Context());

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
    EXPECT_EQ(desktop.messages[0].text, "No data to send to the MS Word !");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(desktop.textPrompts.empty());
    EXPECT_TRUE(status.isEmpty());
    EXPECT_FALSE(fs::exists(workFolder / quillmark::kMergeSourceFile));
}

// The prompt offers the stored W1AW, and the lower-case answer comes back as DL1XYZ in the
// settings, the data source and the document. M10 is the last row of the second group, so finding
// it shows that the merge ran through both groups.
TEST_F(WordCommandTest, MergesBothGroupsAndOpensTheMergedDocument) {
    AddQsos(20, 10);
    settings.callsign = "W1AW";
    desktop.textAnswers.push_back(QString("dl1xyz"));

    ToMsWord(Context());

    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(desktop.textPrompts, std::vector<QString>{"W1AW"});
    EXPECT_EQ(settings.callsign, "DL1XYZ");
    EXPECT_EQ(ReadFile(workFolder / quillmark::kMergeSourceFile), ExpectedSource());
    EXPECT_TRUE(fs::exists(programFolder / quillmark::kMergeTableFile));
    const fs::path merged = programFolder / quillmark::kMergedDocumentFile;
    EXPECT_EQ(desktop.opened, QStringList{QString::fromStdString(merged.string())});
    const std::string document = ReadFile(merged);
    EXPECT_NE(document.find("DL1XYZ"), std::string::npos);
    EXPECT_NE(document.find("M10"), std::string::npos);

    // Guards the slices below. Only the first two steps and the final clearing of the status text
    // are pinned, each followed by its repaint; the steps between are left open.
    ASSERT_GE(status.size(), 4);
    EXPECT_EQ(status.mid(0, 4), (QStringList{"   Rewriting...", kPaint,
                                             "Sending converted data to the MS Word...", kPaint}));
    EXPECT_EQ(status.mid(status.size() - 2), (QStringList{"", kPaint}));
}

TEST_F(WordCommandTest, TemplateInAnotherFormatIsShownAndStopsTheMerge) {
    AddQsos(3, 0);
    // A prompt that returns no text does not end the command: it goes on to the template and fails
    // there.
    desktop.textAnswers.push_back(std::nullopt);
    // The temporary stream is closed at the end of this statement, so the replaced template is
    // complete on disk before the command reads it.
    std::ofstream(programFolder / quillmark::kTemplateFile) << "<html>not a template";

    ToMsWord(Context());

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(desktop.messages[0].text.contains(
        QString::fromStdString((programFolder / quillmark::kTemplateFile).string())));
    EXPECT_TRUE(desktop.messages[0].text.contains("Rich Text Format (RTF)"));
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The status text stays at the step that failed.
    EXPECT_EQ(status.mid(status.size() - 2),
              (QStringList{"Saving datasource as MS Word document", kPaint}));
    // Neither the data source nor the table document made for the merge stays behind.
    EXPECT_FALSE(fs::exists(workFolder / quillmark::kMergeSourceFile));
    EXPECT_FALSE(fs::exists(programFolder / quillmark::kMergeTableFile));
}

TEST_F(WordCommandTest, UnwritableDataSourceStopsBeforeTheWordProcessor) {
    AddQsos(3, 0);
    desktop.textAnswers.push_back(std::nullopt);
    quillmark::test::MakeReadOnly(workFolder);

    ToMsWord(Context());

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.contains(quillmark::kMergeSourceFile));
    // The whole list is compared, so this also shows that the step of sending data to the word
    // processor was never announced.
    EXPECT_EQ(status, (QStringList{"   Rewriting...", kPaint}));
    EXPECT_FALSE(fs::exists(programFolder / quillmark::kMergeTableFile));
}

}  // namespace
