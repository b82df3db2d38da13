/*
 * Drives the ADIF import dialog through its own widgets, over temporary folders and a scripted
 * desktop, and checks what the user sees, what the groups hold and what reaches the disk. A run
 * ends before click() returns and its message boxes pile up in desktop.messages, so a test reads
 * the outcome on the next line. What holds only during a run is checked from onStatus, which the
 * fixture calls out of the dialog's status callback. Program files and source logs have separate
 * folders, so the bad-records file, named after the log, stays apart from the group files.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "award_files_document.h"
#include "group_document.h"
#include "scripted_desktop.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"
#include "tform2.h"
#include "window_fixture.h"

namespace {

using quillmark::EntityRecord;
using quillmark::EntityTable;
using quillmark::QsoGroups;

// Two records that go in and a third, Q1BAD, with no DXCC field, which is rejected unless its
// entity is found from the call. The counts 2 and 1 in the tests below come from here, so a record
// added or changed shifts them.
constexpr const char* kGoodLog =
    "Test log\r\n<EOH>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>F5RAG<BAND:3>40M<MODE:2>CW<DXCC:3>227<EOR>\r\n"
    "<QSO_DATE:8>20200519<CALL:5>Q1BAD<BAND:3>40M<MODE:2>CW<EOR>\r\n";

// Member order matters: job takes its path from program, and groups, entities and document refer
// into job, so each must be built after what it uses. The dialog stands last and is therefore
// destroyed first, while the objects given to it still exist.
class TForm2Test : public ::testing::Test {
  protected:
    TForm2Test() {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // the dialog.
        EnsureApplication();
        EntityRecord usa;
        usa.name = "United States";
        usa.adifCode = "291";
        // Assigns through the reference, so job's own table changes. The record sets just a name
        // and a code: 291 gets a name, while 227 and the call Q1BAD find no entity. Tests that
        // resolve calls put in a fuller table.
        entities = EntityTable({usa});
        QObject::connect(
            &document, &GroupDocument::captionChanged,
            [this](quillmark::GroupKind, const QString& caption) { captions.push_back(caption); });
        QObject::connect(&document, &GroupDocument::groupReset,
                         [this](quillmark::GroupKind) { ++groupChanges; });
        UiServices services = Services();
        // The dialog gets this callback once, but onStatus is looked up at every call, so a test
        // can set it after the dialog is built. The check is needed because calling an empty
        // std::function throws.
        services.setStatusText = [this](const QString& text) {
            statuses.push_back(text);
            if (onStatus) {
                onStatus(text);
            }
        };
        dialog = std::make_unique<TForm2>(services);
        dialog->show();
    }

    // Leaves the callbacks empty; the constructor fills in the status one for its own dialog.
    // Dialogs built straight from this result add nothing to statuses.
    UiServices Services() {
        return UiServices{.job = job,
                          .desktop = desktop,
                          .document = document,
                          .awardFiles = awardFiles,
                          .parent = nullptr,
                          .setStatusText = {},
                          .processPendingEvents = {},
                          .showInViewer = {},
                          .selectQso = {}};
    }

    // Ends every line with a bar, so lines "a" and "b" give "a|b|" and one comparison covers
    // count, order and trailing blanks.
    std::string Lines(const std::filesystem::path& path) {
        std::string text;
        for (const auto& line : quillmark::ReadTextLines(path)) {
            text += line + "|";
        }
        return text;
    }

    quillmark::test::TempFolder program;
    quillmark::test::TempFolder logs;
    quillmark::Job job{program.path(), quillmark::SystemClock()};
    QsoGroups& groups = job.groups;
    GroupDocument document{program.path(), groups, nullptr};
    AwardFilesDocument awardFiles{program.path(), nullptr};
    EntityTable& entities = job.entities;
    ScriptedDesktop desktop;
    QStringList captions;
    QStringList statuses;
    int groupChanges = 0;
    /// Called with each status text; the run sets it while it goes on.
    std::function<void(const QString&)> onStatus;
    std::unique_ptr<TForm2> dialog;
};

TEST_F(TForm2Test, ShowsItsControls) {
    EXPECT_EQ(dialog->windowTitle(), "Data import from ADIF file");
    EXPECT_EQ(dialog->Label1->text(), "Source file");
    EXPECT_TRUE(dialog->Edit1->isReadOnly());
    EXPECT_EQ(dialog->Edit1->text(), "");
    EXPECT_EQ(dialog->Button4->text(), "Browse");
    EXPECT_EQ(dialog->Button1->text(), "Start");
    EXPECT_FALSE(dialog->ProgressBar1->isVisible());
    EXPECT_EQ(dialog->ProgressBar1->height(), 10);
}

TEST_F(TForm2Test, BrowseSetsThePathAndCancelKeepsIt) {
    // The answers are used in order: a chosen path, then nullopt for a cancelled file dialog. The
    // path need not exist, as browsing does not check it.
    desktop.fileAnswers = {QString("/logs/first.adi"), std::nullopt};
    dialog->Button4->click();
    EXPECT_EQ(dialog->Edit1->text(), "/logs/first.adi");
    dialog->Button4->click();
    EXPECT_EQ(dialog->Edit1->text(), "/logs/first.adi");
}

TEST_F(TForm2Test, NoSourceSet) {
    dialog->Button1->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].text, "No source file set!");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialog->isVisible());
    // The run is refused before it begins, so not even the empty status text that opens a run is
    // sent.
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(TForm2Test, MissingSourceLeavesTheDialogOpenAndWritesNoBadRecordsFile) {
    QString path = QString::fromStdString((logs / "gone.adi").string());
    desktop.fileAnswers = {path};
    dialog->Button4->click();
    dialog->Button1->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].text, "\"" + path + "\" file not found.");
    EXPECT_TRUE(dialog->isVisible());
    // The bad-records name is the source path with its extension replaced by "_bad.txt". A missing
    // source must fail before that file or the group file is created.
    EXPECT_FALSE(std::filesystem::exists(logs / "gone_bad.txt"));
    EXPECT_FALSE(std::filesystem::exists(program / "qsl_1.tnv"));
}

TEST_F(TForm2Test, NormalRunImportsReportsAndCloses) {
    auto source = logs.Write("log.adi", kGoodLog);
    // Read-only stops typing by the user, not setText(), so the test can skip the file dialog.
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    // Recorded outside the callback and checked after the run; otherwise the test would also pass
    // if the status text never came.
    bool progressShown = false;
    onStatus = [&](const QString& text) {
        if (text == "  Processing...") {
            progressShown = progressShown || dialog->ProgressBar1->isVisible();
            EXPECT_FALSE(dialog->Button1->isEnabled());
            EXPECT_FALSE(dialog->Button4->isEnabled());
        }
    };
    dialog->Button1->click();

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(desktop.messages[0].text,
              "2 records were added to the list.\n1 records with errors were saved in " +
                  QString::fromStdString((logs / "log").string()) +
                  "_bad.txt file\n\n1 records had no DXCC code; \"Entity from the call\" would "
                  "take them.");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(dialog->ProgressBar1->isVisible());
    EXPECT_TRUE(dialog->Button1->isEnabled());
    EXPECT_EQ(statuses.first(), "");
    EXPECT_TRUE(statuses.contains("  Processing..."));
    EXPECT_EQ(statuses.last(), "");
    EXPECT_EQ(captions.last(), "Single QSO on the QSL [2 QSOs]");
    // One reset for the whole run, though two records were added.
    EXPECT_EQ(groupChanges, 1);
    std::string usa = " 20M PHONE 20-05-19 K2CNN           United States           ";
    // The table has no entity for 227, so the code itself fills the entity column. This line is
    // expected first in the file although K2CNN comes first in the log.
    std::string f = " 40M CW    20-05-19 F5RAG           227                     ";
    EXPECT_EQ(Lines(program / "qsl_1.tnv"),
              f + std::string(38, ' ') + "|" + usa + std::string(38, ' ') + "|");
    EXPECT_EQ(groups.single.size(), 2u);
    EXPECT_EQ(dialog->Edit1->text(), QString::fromStdString(source.string()));
}

TEST_F(TForm2Test, ASecondStartOrBrowseDuringARunIsRefused) {
    auto source = logs.Write("log.adi", kGoodLog);
    int attempts = 0;
    onStatus = [&](const QString& text) {
        // The counter moves only on the processing text, and the body runs just the first time, so
        // a start that was wrongly accepted could not recurse without end.
        if (text == "  Processing..." && attempts++ == 0) {
            EXPECT_TRUE(dialog->Running());
            // The handlers are called directly because click() does nothing on a disabled button,
            // and the refusal inside them would go untested.
            dialog->Button1Click();  // would import the file twice
            dialog->Button4Click();  // would ask the unscripted file dialog
            dialog->reject();        // would close the dialog mid-run
            EXPECT_TRUE(dialog->isVisible());
        }
    };
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    dialog->Button1Click();
    EXPECT_EQ(attempts, 1);
    // A second import of the same log would have left four.
    EXPECT_EQ(groups.single.size(), 2u);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
}

TEST_F(TForm2Test, ConversionErrorStopsWithTheDialogOpen) {
    // An empty group file is put in place first, so finding it still empty at the end shows that
    // the stopped run did not write it.
    program.Write("qsl_1.tnv", "");
    auto source = logs.Write(
        "stop.adi", std::string(kGoodLog) +
                        "<QSO_DATE:8>20200519<CALL:1>K<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\r\n");
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    dialog->Button1->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    // The quoted '1>' is the tail of the CALL:1> tag in the fourth record, where the conversion
    // fails.
    EXPECT_TRUE(desktop.messages[0].text.contains("'1>'"))
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->ProgressBar1->isVisible());
    EXPECT_TRUE(dialog->Button1->isEnabled());
    EXPECT_EQ(statuses.last(), "");
    // The two good records read before the stop stay in memory, although the file is unchanged.
    EXPECT_EQ(groups.single.size(), 2u);
    EXPECT_EQ(program.Read("qsl_1.tnv"), "");
}

TEST_F(TForm2Test, OptionsSitUnderTheSourceLineAndTheDialogKeepsOneSize) {
    EXPECT_EQ(dialog->CheckBox1->text(), "Entity from the call when a record has no DXCC code");
    EXPECT_EQ(dialog->CheckBox2->text(), "Skip QSOs already in the lists");
    EXPECT_EQ(dialog->CheckBox3->text(), "Only QSOs whose card was received");
    EXPECT_EQ(dialog->CheckBox4->text(), "Leave out QSOs with a DXCC credit granted");
    EXPECT_EQ(dialog->CheckBox5->text(), "Leave out QSOs confirmed through LoTW");
    // Moves down with the loop: each box must start below the bottom of the one before, the first
    // below the source line.
    int below = dialog->Edit1->geometry().bottom();
    for (QCheckBox* box : {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3,
                           dialog->CheckBox4, dialog->CheckBox5}) {
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        EXPECT_GT(box->geometry().top(), below) << box->text().toStdString();
        below = box->geometry().bottom();
    }
    EXPECT_EQ(dialog->Options(), quillmark::ImportOptions{});
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->minimumSize());
    EXPECT_EQ(dialog->Label2->text(), "");
    EXPECT_EQ(dialog->Label3->text(), "");
}

TEST_F(TForm2Test, OptionsAreRememberedWhenClickedAndShownByTheNextDialog) {
    // Written after the fixture's dialog was built, so a second dialog is needed to read it.
    program.Write("quillmark.ini",
                  "[General]\r\nCall=W1AW\r\n[Import options]\r\n"
                  "Cards received only=1\r\n");
    auto again = [&] { return std::make_unique<TForm2>(Services()); };
    auto second = again();
    EXPECT_EQ(second->Options(), quillmark::ImportOptions{.qslReceived = true});
    second->CheckBox1->click();
    // This box starts checked from the file, so the click clears it and the value 1 becomes 0.
    second->CheckBox3->click();
    second->CheckBox5->click();
    // A click stores all five options, also those not touched. The existing key keeps its place,
    // the other four follow it, and the General section stays as it was.
    EXPECT_EQ(program.Read("quillmark.ini"),
              "[General]\r\nCall=W1AW\r\n[Import options]\r\nCards received only=0\r\n"
              "Entity from call=1\r\nSkip duplicates=0\r\nLeave out granted=0\r\n"
              "Leave out LoTW confirmed=1\r\n");
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // braces.
    EXPECT_EQ(again()->Options(),
              (quillmark::ImportOptions{.entityFromCall = true, .notLotwConfirmed = true}));
    EXPECT_TRUE(desktop.messages.empty());

    // A file that cannot be written is reported; the choice holds for this dialog.
    quillmark::test::MakeReadOnly(program / "quillmark.ini");
    second->CheckBox4->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(second->Options().notGranted);
    EXPECT_FALSE(again()->Options().notGranted);
}

TEST_F(TForm2Test, ARunOfRecordsWithoutCodesSuggestsTheOptionThatTakesThem) {
    // The third field lists call prefixes between commas. With "Q" in it, Q1BAD can be resolved
    // once the option is on.
    entities = EntityTable({{"United States", "K", ",K,W,N,", "291"},
                            {"France", "F", ",F,", "227"},
                            {"Q land", "Q", ",Q,", "999"}});
    auto source = logs.Write("log.adi", kGoodLog);
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    dialog->Button1->click();
    EXPECT_EQ(dialog->Label2->text(),
              "1 records had no DXCC code; \"Entity from the call\" would take them.");
    EXPECT_EQ(dialog->Label3->text(), "Rejected: No DXCC field: 1");
    // The hint is in the report box too, seen before the dialog closes.
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.endsWith(
        "\n\n1 records had no DXCC code; \"Entity from the call\" would take them."))
        << desktop.messages[0].text.toStdString();
    EXPECT_EQ(statuses.last(), "");

    // The next opening shows what the last run left; with the option the record goes in,
    // and a run that skips duplicates leaves out the two QSOs already there.
    dialog->show();
    dialog->CheckBox1->click();
    dialog->CheckBox2->click();
    dialog->Button1->click();
    // The first run left two QSOs. K2CNN and F5RAG are now skipped as duplicates and Q1BAD goes in
    // through its prefix, which makes three.
    EXPECT_EQ(groups.single.size(), 3u);
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].text,
              "1 records were added to the list.\n2 records were already in the lists.");
    EXPECT_EQ(dialog->Label2->text(), "");
    EXPECT_EQ(dialog->Label3->text(), "No record was rejected.");
}

void ProcessEvents() {
    // Layout changes are posted as events, so geometry is read only after they are handled.
    QCoreApplication::processEvents();
}

TEST_F(TForm2Test, ANewSourceClearsTheLastResultAndNoEmptyBandStays) {
    // The room below the last control shown: the layout's margin and no more.
    auto bottomBand = [this] {
        int lowest = 0;
        // Direct children only, because the geometry of deeper ones is relative to their own
        // parent.
        for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                lowest = std::max(lowest, child->geometry().bottom());
            }
        }
        // bottom() is the last row inside a widget, and the dialog's last row is height() - 1.
        // With a height of 200 and a lowest row of 187, the band is 12.
        return dialog->height() - 1 - lowest;
    };
    entities = EntityTable({{"United States", "K", ",K,W,N,", "291"},
                            {"France", "F", ",F,", "227"},
                            {"Q land", "Q", ",Q,", "999"}});
    dialog->show();
    ProcessEvents();
    EXPECT_LE(bottomBand(), 8 + dialog->layout()->spacing());
    auto source = logs.Write("log.adi", kGoodLog);
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    dialog->Button1->click();
    dialog->show();
    ProcessEvents();
    EXPECT_EQ(dialog->Label3->text(), "Rejected: No DXCC field: 1");
    EXPECT_TRUE(dialog->Label3->isVisible());
    EXPECT_LE(bottomBand(), 8 + dialog->layout()->spacing());

    // This file does not exist; choosing it is enough to clear the old result.
    desktop.fileAnswers = {QString::fromStdString((logs / "other.adi").string())};
    dialog->Button4->click();
    EXPECT_EQ(dialog->Label2->text(), "");
    EXPECT_EQ(dialog->Label3->text(), "");
    ProcessEvents();
    EXPECT_LE(bottomBand(), 8 + dialog->layout()->spacing());
}

TEST_F(TForm2Test, TheCountsOfEveryReasonShowAfterARunThatStopped) {
    program.Write("qsl_1.tnv", "");
    auto source = logs.Write(
        "stop.adi", std::string(kGoodLog) +
                        "<QSO_DATE:8>20200519<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\r\n"
                        "<QSO_DATE:8>20200519<CALL:1>K<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\r\n");
    dialog->CheckBox1->click();
    dialog->Edit1->setText(QString::fromStdString(source.string()));
    dialog->Button1->click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    // Q1BAD is rejected even with the option on, since the fixture's table has no prefix for it.
    // The record without CALL adds the second reason before the last record stops the run.
    EXPECT_EQ(dialog->Label3->text(), "Rejected: No DXCC field: 1\nRejected: No CALL field: 1");
    // No hint, because the option it would suggest is already on.
    EXPECT_EQ(dialog->Label2->text(), "");
    EXPECT_TRUE(dialog->CheckBox1->isEnabled());
}

}  // namespace
