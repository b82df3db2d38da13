/*
 * Follows the window from its construction to its last close: the reference files, the hold on the
 * folder, settings and groups, the first state of the controls, and the settings written at the
 * end. Files are placed or removed before Open, since start-up acts on what it finds then. A
 * missing cty.dat or dxcc_adif.tnv stops start-up before settings and groups, while a missing
 * record sheet template is reported and the groups still load. In both cases the window asks for
 * termination and its close writes no settings.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <sstream>

#include "cli_command.h"
#include "core/version.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "form_controls.h"
#include "storage/folder_lock.h"
#include "storage/settings.h"
#include "support/case_name.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

// Takes the text from the list's model and not from the group, so it checks the order and wording
// that the user gets to see.
std::vector<std::string> Rows(const TForm1& form, GroupKind kind) {
    std::vector<std::string> rows;
    QListView* list = form.ListOf(kind);
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        rows.push_back(list->model()->index(i, 0).data().toString().toStdString());
    }
    return rows;
}

using StartupTest = WindowTest;

TEST_F(StartupTest, FirstStartCreatesEmptyGroupFilesAndShowsTodayAndDefaults) {
    TForm1& win = Open();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(win.TerminateRequested());
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_1.tnv"));
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_2.tnv"));
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");
    EXPECT_EQ(folder.Read("qsl_2.tnv"), "");
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [0 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [0 QSOs]");

    // The date fields start with the UTC date, which differs from the local one for some hours of
    // the day in most time zones.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    EXPECT_EQ(Edit4(win)->text(), today.toString("yyyy"));
    EXPECT_EQ(Edit5(win)->text(), today.toString("MM"));
    EXPECT_EQ(Edit6(win)->text(), today.toString("dd"));
    EXPECT_EQ(ComboBox1(win)->currentText(), "160M");
    EXPECT_EQ(ComboBox2(win)->currentText(), "CW");
    EXPECT_EQ(ComboBox3(win)->currentText(), "?????");
    // A lower bound is enough to show that the table was loaded, and it lets the number of entries
    // change without breaking the test.
    EXPECT_GT(ComboBox3(win)->count(), 300);
    EXPECT_TRUE(RadioButton1(win)->isChecked());
    EXPECT_TRUE(
        win.StatusText().startsWith("Version " + QString::fromStdString(quillmark::VersionText())));

    // In hexadecimal the defaults are 0x00FF00 and 0xC0C0C0.
    EXPECT_EQ(win.RunningSettings().colour1, 65280u);
    EXPECT_EQ(win.RunningSettings().colour2, 12632256u);
    EXPECT_EQ(win.RunningSettings().callsign, "");
}

TEST_F(StartupTest, WindowHasItsFixedSizeCaptionAndMenus) {
    TForm1& win = Open();
    EXPECT_EQ(win.windowTitle(), "Quillmark Record Sheet");
    EXPECT_EQ(win.centralWidget()->size(), QSize(571, 455));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    EXPECT_EQ(win.minimumSize(), win.maximumSize());
    EXPECT_FALSE(win.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(win.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    QStringList menus;
    for (QAction* action : win.menuBar()->actions()) {
        // The mnemonic marker is removed because only the wording matters here. The letters have a
        // test of their own further down.
        menus << action->text().remove('&');
    }
    EXPECT_EQ(menus, QStringList({"File", "Import", "Generate Record Sheets", "Colors", "Help"}));

    EXPECT_EQ(MenuEntries(PopupMenu1(win)),
              QStringList({"Edit QSO", "Delete QSO", "-", "Copy Call to Clipboard", "-",
                           "Move QSO to Multiple QSOs Group"}));
    EXPECT_EQ(MenuEntries(PopupMenu2(win)),
              QStringList({"Edit QSO", "Delete QSO", "-", "Copy Call to Clipboard", "-",
                           "Move QSO up", "Move QSO down", "-", "Move QSO to Single QSOs group"}));
    EXPECT_EQ(MenuEntries(File1(win)),
              QStringList({"Start a new job", "Your callsign...", "-", "Exit"}));
    EXPECT_EQ(MenuEntries(Help1(win)), QStringList({"Help file", "About ..."}));
    EXPECT_EQ(MenuEntries(Colors1(win)), QStringList({"Line color #1", "Line color #2"}));
    // The heading stands for the columns of the list lines, so Call has to begin at offset 20,
    // where the lines have it too.
    EXPECT_EQ(ListBox4(win)->model()->index(0, 0).data().toString(),
              "Band Mode  YY MM DD Call            Country");
}

// The single group is sorted on loading: b comes first with 160M, then within 20M c with PHONE
// stands before a and d with CW. The multiple group keeps the stored order d, a, b. Blank lines
// are skipped in both files and do not count, so five entries give 4 QSOs.
TEST_F(StartupTest, GroupFilesLoadSingleInOrderAndMultipleAsStored) {
    const auto a = QsoLineOf("20M", "CW", "Q1B");
    const auto b = QsoLineOf("160M", "CW", "Q1A");
    const auto c = QsoLineOf("20M", "PHONE", "Q1C");
    const auto d = QsoLineOf("20M", "CW", "Q1B", "Other");
    folder.Write("qsl_1.tnv", FileText({a, "", b, c, d}));
    folder.Write("qsl_2.tnv", FileText({d, "", a, b}));
    TForm1& win = Open();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(Rows(win, GroupKind::Single), (std::vector<std::string>{b, c, a, d}));
    EXPECT_EQ(Rows(win, GroupKind::Multiple), (std::vector<std::string>{d, a, b}));
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [4 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [3 QSOs]");
}

// One bad line costs only itself: the good line after it and the whole second file still load, and
// the program is not asked to end.
TEST_F(StartupTest, UnloadableSingleLineIsReportedAndTheRestLoads) {
    const auto good = QsoLineOf("20M", "CW", "Q1B");
    folder.Write("qsl_1.tnv", FileText({"  XM CW    08-01-02 Q1X", good}));
    folder.Write("qsl_2.tnv", FileText({good}));
    TForm1& win = Open();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(Label3(win)->text(), "Single QSO on the QSL [1 QSOs]");
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [1 QSOs]");
    EXPECT_FALSE(win.TerminateRequested());
}

// This message differs from the other start-up errors in its caption and has no icon. Although it
// announces the end of the program, start-up carries on, so the group files are created and loaded
// before the window asks for termination.
TEST_F(StartupTest, MissingTemplateIsReportedAfterWhichStartupStillLoadsTheGroups) {
    RemoveDataFile("DXCC_record_sheet.doc");
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("20M", "CW", "Q1B")}));
    TForm1& win = Open();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Open Error");
    EXPECT_EQ(desktop.messages[0].text,
              "DXCC_record_sheet.doc file not found!\nApplication will be terminated.");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(win.TerminateRequested());
    EXPECT_TRUE(std::filesystem::exists(folder / "qsl_1.tnv"));
    EXPECT_EQ(Label4(win)->text(), "Multiple QSOs on the QSL [1 QSOs]");

    // Ending after start-up writes no settings.
    Close();
    EXPECT_FALSE(std::filesystem::exists(folder / "quillmark.ini"));
}

// The expected texts are in the order of display, so a case also fixes which file is checked
// first.
struct MissingFileCase {
    std::vector<const char*> removed;
    std::vector<std::string> expectedTexts;
};

class MissingReferenceFileTest : public WindowTest,
                                 public ::testing::WithParamInterface<MissingFileCase> {};

// Neither group file may be created, because start-up has to end before it reaches them.
TEST_P(MissingReferenceFileTest, StartupStopsBeforeSettingsAndGroups) {
    for (const char* name : GetParam().removed) {
        RemoveDataFile(name);
    }
    // The stored colour 255 differs from the default, so a default colour after Open shows that
    // the file was not read, and its unchanged text after Close shows that it was not written.
    folder.Write("quillmark.ini", "[Colors]\r\ncolor #1=255\r\n");
    TForm1& win = Open();
    std::vector<std::string> texts;
    for (const auto& message : desktop.messages) {
        texts.push_back(message.text.toStdString());
    }
    EXPECT_EQ(texts, GetParam().expectedTexts);
    // The last message belongs to the file that stopped start-up. With two files missing, the
    // template's message stands before it.
    EXPECT_EQ(desktop.messages.back().caption, "Error");
    EXPECT_EQ(desktop.messages.back().icon, MessageIcon::Error);
    EXPECT_TRUE(win.TerminateRequested());
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_1.tnv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "qsl_2.tnv"));
    EXPECT_EQ(win.RunningSettings().colour1, quillmark::kDefaultColour1);
    Close();
    EXPECT_EQ(folder.Read("quillmark.ini"), "[Colors]\r\ncolor #1=255\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingReferenceFileTest,
    ::testing::Values(MissingFileCase{{"cty.dat"}, {quillmark::MissingCtyMessage()}},
                      MissingFileCase{{"dxcc_adif.tnv"}, {quillmark::MissingDxccAdifMessage()}},
                      MissingFileCase{
                          {"cty.dat", "DXCC_record_sheet.doc"},
                          {"DXCC_record_sheet.doc file not found!\nApplication will be terminated.",
                           quillmark::MissingCtyMessage()}}),
    [](const ::testing::TestParamInfo<MissingFileCase>& info) {
        // File names contain dots, which GoogleTest does not accept in a case name, so the joined
        // names go through CaseName.
        std::string files;
        for (const char* file : info.param.removed) {
            files += std::string(file) + " ";
        }
        return quillmark::test::CaseName(files);
    });

// 0xFF is read as 255, and a value that is no number, such as oops, falls back to the default. At
// the close that default is written in its place.
TEST_F(StartupTest, SettingsAreReadAtStartAndWrittenAtClose) {
    folder.Write("quillmark.ini",
                 "; mine\r\n[Colors]\r\ncolor #1=0xFF\r\ncolor #2=oops\r\n[General]\r\nCall=\r\n");
    TForm1& win = Open();
    EXPECT_EQ(win.RunningSettings().colour1, 255u);
    EXPECT_EQ(win.RunningSettings().colour2, quillmark::kDefaultColour2);
    EXPECT_EQ(win.RunningSettings().callsign, "");
    win.RunningSettings().callsign = "Q1ME";
    Button6(win)->click();
    // The window is destroyed before the file is read back, so that nothing it still has to write
    // can be missed.
    form.reset();

    const auto written = quillmark::ReadSettings(folder.path());
    EXPECT_EQ(written.colour1, 255u);
    EXPECT_EQ(written.colour2, quillmark::kDefaultColour2);
    EXPECT_EQ(written.callsign, "Q1ME");
    // The user's comment line survives, so saving has to update the existing file and must not
    // replace it with a new one.
    EXPECT_NE(folder.Read("quillmark.ini").find("; mine"), std::string::npos);
}

// No settings file exists before this close, so all three entries have to come from the running
// defaults, the empty callsign included.
TEST_F(StartupTest, FirstCloseWritesTheDefaultsThroughTheFileMenuToo) {
    TForm1& win = Open();
    Exit1(win)->trigger();
    form.reset();
    const std::string ini = folder.Read("quillmark.ini");
    EXPECT_NE(ini.find("color #1=65280"), std::string::npos);
    EXPECT_NE(ini.find("color #2=12632256"), std::string::npos);
    EXPECT_NE(ini.find("Call="), std::string::npos);
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowStillCloses) {
    TForm1& win = Open();
    // Write access is taken away only after Open, because start-up itself creates the group files
    // in this folder.
    quillmark::test::MakeReadOnly(folder.path());
    win.show();
    // A failed save is reported once but must not hold the close back, or the user could not leave
    // the program while the folder is read-only.
    EXPECT_TRUE(win.close());
    EXPECT_FALSE(win.isVisible());
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.startsWith("The settings could not be saved"));
}

// A second window on the folder reads and writes nothing; the first keeps the folder, and a
// command-line import is turned away while it is open, so no QSO is written over.
TEST_F(StartupTest, ASecondProgramOnTheFolderIsTurnedAway) {
    const auto line = QsoLineOf("20M", "CW", "Q1B");
    folder.Write("qsl_1.tnv", FileText({line}));
    TForm1& first = Open();

    // The second window gets a desktop of its own, so its message cannot be confused with one from
    // the first.
    ScriptedDesktop secondDesktop;
    {
        TForm1 second(folder.path(), secondDesktop, clock);
        ASSERT_EQ(secondDesktop.messages.size(), 1u);
        EXPECT_EQ(secondDesktop.messages[0].caption, "Error");
        EXPECT_EQ(secondDesktop.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(secondDesktop.messages[0].text,
                  QString::fromStdString(quillmark::FolderBusyText(folder.path())));
        EXPECT_TRUE(second.TerminateRequested());
        // The file holds one QSO, so a count of 0 shows that the second window loaded nothing.
        EXPECT_EQ(Label3(second)->text(), "Single QSO on the QSL [0 QSOs]");
        second.close();
    }
    // The second window was closed and destroyed above, and that must not write settings into a
    // folder held by the first.
    EXPECT_FALSE(std::filesystem::exists(folder / "quillmark.ini"));

    const auto log = folder.Write("log.adi",
                                  "<EOH><QSO_DATE:8>20200519<CALL:5>K2CNN<BAND:3>20M<MODE:3>SSB"
                                  "<DXCC:3>291<EOR>\n");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(quillmark::cli::RunCli({"import", log.string()}, folder.path(), in, out, err, clock),
              1);
    // The command line gives the same text as the window, followed by a line end, and returns 1.
    EXPECT_EQ(err.str(), quillmark::FolderBusyText(folder.path()) + "\n");

    // The first window must still be able to store. Moving its only line also shows that the
    // rejected import added nothing, because qsl_1.tnv ends up empty.
    first.SelectRow(GroupKind::Single, 0);
    first.MoveQSOtoMultipleQSOsGroup1Click();
    EXPECT_EQ(FileLines("qsl_1.tnv"), std::vector<std::string>{});
    EXPECT_EQ(FileLines("qsl_2.tnv"), std::vector<std::string>{line});
    // Closing the first window writes the settings and gives the folder up, which the second
    // import needs in order to return 0.
    Close();
    EXPECT_TRUE(std::filesystem::exists(folder / "quillmark.ini"));
    // Once the window is gone, the import goes in.
    EXPECT_EQ(quillmark::cli::RunCli({"import", log.string()}, folder.path(), in, out, err, clock),
              0)
        << err.str();
}

// A group file the system cannot open is a message and the end of the program, not an abort.
TEST_F(StartupTest, ALinkLoopInPlaceOfAGroupFileEndsTheProgramWithAMessage) {
    // The link points to its own name. The entry is there, but following it never reaches a file,
    // so opening it fails with a system error that start-up has to turn into a message.
    std::filesystem::create_symlink("qsl_1.tnv", folder / "qsl_1.tnv");
    TForm1& win = Open();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.contains("qsl_1.tnv"))
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(win.TerminateRequested());
    // The link must be left as it is and not be replaced by an empty group file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "qsl_1.tnv"));
}

TEST_F(StartupTest, MenusAndTheirItemsHaveDistinctKeyboardMnemonics) {
    TForm1& win = Open();
    // The letter after '&' in each menu, in order; separators have none.
    auto mnemonics = [](const QList<QAction*>& actions) {
        QString letters;
        for (QAction* action : actions) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf('&');
            if (!action->isSeparator()) {
                // An item without a usable mnemonic yields '?', which no expected string contains,
                // so it fails the comparison. The size check covers a text that ends in '&'.
                letters += amp >= 0 && amp + 1 < text.size() ? text[amp + 1].toUpper() : '?';
            }
        }
        return letters;
    };
    EXPECT_EQ(mnemonics(win.menuBar()->actions()), "FIGCH");
    // One letter for each item in menu order, so HA means H for Help file and A for About. No
    // letter occurs twice in a string, because Qt does not trigger an item directly when several
    // share its mnemonic. A new item needs its letter at the matching position.
    const std::pair<QMenu*, const char*> menus[] = {{File1(win), "NCX"},
                                                    {Import1(win), "IGL"},
                                                    {GenerateRecordSheets1(win), "KAPWNOCDQBRGEM"},
                                                    {Colors1(win), "12"},
                                                    {Help1(win), "HA"},
                                                    {PopupMenu1(win), "EDCM"},
                                                    {PopupMenu2(win), "EDCUOS"}};
    for (const auto& [menu, letters] : menus) {
        EXPECT_EQ(mnemonics(menu->actions()), letters) << menu->title().toStdString();
    }
}

TEST_F(StartupTest, TheWindowPlacesItselfCentredOnTheScreen) {
    // Placed before it is shown, so no window manager is needed for it.
    TForm1& win = Open();
    // Qt sets this attribute once a widget has been moved explicitly, which tells a chosen
    // position from a default one.
    EXPECT_TRUE(win.testAttribute(Qt::WA_Moved));
    const QPoint centre = win.screen()->availableGeometry().center();
    // Centres are rounded to whole pixels, so an odd and an even size can differ by one. The
    // tolerance allows that and nothing more.
    EXPECT_LE((win.geometry().center() - centre).manhattanLength(), 1);
    // Shown, it stays where it placed itself.
    const QPoint placed = win.pos();
    win.show();
    ProcessEvents();
    EXPECT_EQ(win.pos(), placed);
}

TEST_F(StartupTest, ActivationPutsTheFocusInTheCallField) {
    TForm1& win = Open();
    win.show();
    win.activateWindow();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    ListBox2(win)->setFocus();
    // Moves the focus away from Call first. Otherwise the last check would pass even if activation
    // did nothing.
    ComboBox1(win)->setFocus();
    ProcessEvents();
    // Deactivate and activate again: the focus returns to Call.
    QApplication::setActiveWindow(nullptr);
    // Lets the window see the deactivation as a step of its own before it is activated again.
    ProcessEvents();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    EXPECT_EQ(QApplication::focusWidget(), Edit3(win));
}

}  // namespace
