// The window's commands on the groups, each made to fail at its file: the user is told, and
// no QSO stored before the command is lost from both files.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

#include "../fault_fixtures.h"
#include "form_controls.h"
#include "support/fault_injection.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

// WindowGroupFaults stores the first three in the single group and the last two in the multiple
// group. Each has its own callsign, so a plain text search tells whether that QSO is still in a
// file.
const std::string kA = QsoLineOf("160M", "PHONE", "Q1A");
const std::string kB = QsoLineOf("80M", "CW", "Q1B");
const std::string kC = QsoLineOf("20M", "CW", "Q1C");
const std::string kD = QsoLineOf("20M", "RTTY", "Q1D");
const std::string kE = QsoLineOf("10M", "CW", "Q1E");

// One command as a user would give it, through the window's controls. The two flags decide which
// suites run it and which checks apply: growsAFile admits it to the full-disk suite, and
// deletesOnPurpose switches off the search for lost QSOs.
struct WindowCommand {
    const char* name;
    bool growsAFile;        // fails on a full disk
    bool deletesOnPurpose;  // may remove lines when a write succeeds
    std::function<void(TForm1&, ScriptedDesktop&)> run;
};

void PrintTo(const WindowCommand& command, std::ostream* out) {
    *out << command.name;
}

// Handling one event can post another, so a single pass might leave a focus change half done.
void ProcessPending() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Q1Z matches none of the stored callsigns, so the added line cannot hide the loss of a stored
// one. The group is chosen before the click, which acts on the form as it stands.
void EnterAndAdd(TForm1& win, bool multiple) {
    Edit3(win)->setText("Q1Z");
    ComboBox3(win)->setCurrentIndex(1);
    Edit4(win)->setText("2008");
    Edit5(win)->setText("01");
    Edit6(win)->setText("02");
    (multiple ? RadioButton2(win) : RadioButton1(win))->setChecked(true);
    Button5(win)->click();
}

// Row 0 is kA in the single group and kD in the multiple group, the two lines RunUnder allows to
// change. The new callsign is as long as the old one, in keeping with growsAFile being false for
// both apply commands.
void EditAndApply(TForm1& win, GroupKind kind) {
    win.ListOf(kind)->setFocus();
    win.SelectRow(kind, 0);
    (kind == GroupKind::Single ? EditQSO1(win) : EditQSO2(win))->trigger();
    Edit3(win)->setText("Q1X");
    Button7(win)->click();
}

const std::vector<WindowCommand>& Commands() {
    static const std::vector<WindowCommand> commands = {
        {"add single", true, false, [](TForm1& win, ScriptedDesktop&) { EnterAndAdd(win, false); }},
        {"add multiple", true, false,
         [](TForm1& win, ScriptedDesktop&) { EnterAndAdd(win, true); }},
        {"apply single", false, false,
         [](TForm1& win, ScriptedDesktop&) { EditAndApply(win, GroupKind::Single); }},
        {"apply multiple", false, false,
         [](TForm1& win, ScriptedDesktop&) { EditAndApply(win, GroupKind::Multiple); }},
        {"delete single", false, true,
         [](TForm1& win, ScriptedDesktop& desktop) {
             win.SelectRow(GroupKind::Single, 1);
             // The answer is queued first because trigger() runs the command at once, and its
             // question comes up before the call returns.
             desktop.yesNoAnswers.push_back(true);
             DeleteQSO1(win)->trigger();
         }},
        {"delete multiple", false, true,
         [](TForm1& win, ScriptedDesktop& desktop) {
             win.SelectRow(GroupKind::Multiple, 1);
             desktop.yesNoAnswers.push_back(true);
             DeleteQSO2(win)->trigger();
         }},
        {"move to multiple", true, false,
         [](TForm1& win, ScriptedDesktop&) {
             // A move changes both groups, so one file may be written and the other fail. RunUnder
             // searches the two files joined: a QSO standing in both passes, one standing in
             // neither is a loss.
             win.SelectRow(GroupKind::Single, 0);
             MoveQSOtoMultipleQSOsGroup1(win)->trigger();
         }},
        {"move to single", true, false,
         [](TForm1& win, ScriptedDesktop&) {
             win.SelectRow(GroupKind::Multiple, 0);
             MoveQSOtoSingleQSOsgroup1(win)->trigger();
         }},
        {"reorder then leave the list", false, false,
         [](TForm1& win, ScriptedDesktop&) {
             // The list must really hold the focus before the reorder, or moving to Edit3
             // afterwards would not count as leaving it.
             ListBox3(win)->setFocus();
             ProcessPending();
             // Row 1 is kE, the last of two; row 0 has nothing above it to change places with.
             win.SelectRow(GroupKind::Multiple, 1);
             MoveQSOup1(win)->trigger();
             Edit3(win)->setFocus();
             ProcessPending();
         }},
        {"start a new job", false, true,
         [](TForm1& win, ScriptedDesktop& desktop) {
             desktop.yesNoAnswers.push_back(true);
             Startanewjob1(win)->trigger();
         }},
    };
    return commands;
}

enum class Fault { SingleFileReadOnly, MultipleFileReadOnly, FolderReadOnly, DiskFull };

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::SingleFileReadOnly:
            return "qsl_1.tnv read-only";
        case Fault::MultipleFileReadOnly:
            return "qsl_2.tnv read-only";
        case Fault::FolderReadOnly:
            return "folder read-only";
        case Fault::DiskFull:
            return "disk full";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that check
    // enum switches can warn when a new Fault lacks a name.
    return "?";
}

// WindowTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WindowGroupFaults : public WindowTest, public ::testing::WithParamInterface<WindowCommand> {
  protected:
    // Both files are written anew on each call, so every fault in a loop starts from the same five
    // QSOs.
    TForm1& OpenWithGroups() {
        folder.Write("qsl_1.tnv", FileText({kA, kB, kC}));
        folder.Write("qsl_2.tnv", FileText({kD, kE}));
        TForm1& win = Open();
        win.show();
        // Qt gives keyboard focus only to widgets in the active window, and several commands
        // depend on focus changes.
        QApplication::setActiveWindow(&win);
        ProcessEvents();
        return win;
    }

    // Runs the command under the fault and checks what the files hold afterwards.
    void RunUnder(Fault fault) {
        SCOPED_TRACE(FaultName(fault));
        const std::string oldSingle = FileText({kA, kB, kC});
        const std::string oldMultiple = FileText({kD, kE});
        TForm1& win = OpenWithGroups();
        // Messages from opening the window must not count as the command's report.
        desktop.messages.clear();
        {
            // Filled only for a full disk. The limit applies to the test's own process and ends
            // with this block, before the files are checked.
            std::optional<quillmark::test::ScopedFileSizeLimit> full;
            switch (fault) {
                // The faults are set after the window has loaded its groups, so they strike the
                // command and not the start.
                case Fault::SingleFileReadOnly:
                    quillmark::test::MakeReadOnly(folder / "qsl_1.tnv");
                    break;
                case Fault::MultipleFileReadOnly:
                    quillmark::test::MakeReadOnly(folder / "qsl_2.tnv");
                    break;
                case Fault::FolderReadOnly:
                    quillmark::test::MakeReadOnly(folder.path());
                    break;
                // With lines of n bytes the files hold 3n and 2n, and the limit is 2n + 50. When n
                // is over 50, a third line in the multiple file goes past it, as does a rewrite of
                // the single file at its old size.
                case Fault::DiskFull:
                    // Room between the two files' sizes: any write that grows a file fails.
                    full.emplace(static_cast<off_t>(oldMultiple.size() + 50));
                    break;
            }
            GetParam().run(win, desktop);
            // Writes put off until the event loop runs must meet the fault too, so the events are
            // handled before the limit and the read-only bits go.
            ProcessEvents();
        }
        // The next fault in the loop writes the same files again, which needs the permissions
        // back.
        quillmark::RestoreWriteBits(folder.path());

        const std::string single = folder.Read("qsl_1.tnv");
        const std::string multiple = folder.Read("qsl_2.tnv");
        // A changed file means that some write succeeded. Adding to the multiple group while
        // qsl_1.tnv is read-only can do so with nothing to report, hence a message is demanded
        // only when nothing changed or the whole folder was read-only.
        const bool touched = single != oldSingle || multiple != oldMultiple;
        // A command whose files could all be written has nothing to report.
        if (!touched || fault == Fault::FolderReadOnly) {
            // This stops the check here because back() on an empty list is undefined.
            ASSERT_FALSE(desktop.messages.empty()) << "no message";
            EXPECT_EQ(desktop.messages.back().caption, "Error");
        }
        if (fault == Fault::FolderReadOnly) {
            EXPECT_EQ(single, oldSingle);
            EXPECT_EQ(multiple, oldMultiple);
        }
        // Only the protected file must match its old content; the other one may rightly have been
        // rewritten.
        if (fault == Fault::SingleFileReadOnly) {
            EXPECT_EQ(single, oldSingle);
        }
        if (fault == Fault::MultipleFileReadOnly) {
            EXPECT_EQ(multiple, oldMultiple);
        }
        // Every stored QSO is still in one of the files (or the command meant to drop it).
        if (!GetParam().deletesOnPurpose) {
            const std::string both = single + multiple;
            // The search is held to position 0, so this is true just for names that begin with
            // "apply". A new command that edits a line in place needs such a name to be excused
            // below.
            const bool applied = std::string(GetParam().name).rfind("apply", 0) == 0;
            for (const auto& line : {kA, kB, kC, kD, kE}) {
                const bool edited = applied && (line == kA || line == kD);
                EXPECT_TRUE(edited || both.find(line) != std::string::npos)
                    << "lost: " << line << "\nqsl_1.tnv:\n"
                    << single << "qsl_2.tnv:\n"
                    << multiple;
            }
        }
        // No temporary file stays behind.
        for (const auto& name : quillmark::FileNames(folder.path())) {
            EXPECT_NE(name[0], '.') << name;
        }
        // The next fault opens a window of its own on the rewritten files.
        Close();
    }
};

TEST_P(WindowGroupFaults, AReadOnlyFileOrFolderLosesNoQso) {
    for (Fault fault :
         {Fault::SingleFileReadOnly, Fault::MultipleFileReadOnly, Fault::FolderReadOnly}) {
        RunUnder(fault);
    }
}

// Only the commands whose files grow can meet a full disk.
class WindowGroupFullDisk : public WindowGroupFaults {};

TEST_P(WindowGroupFullDisk, AFullDiskLosesNoQso) {
    RunUnder(Fault::DiskFull);
}

std::vector<WindowCommand> GrowingCommands() {
    std::vector<WindowCommand> growing;
    // Both iterators must come from one vector, which holds because Commands() returns a reference
    // to its static list and not a copy.
    std::copy_if(Commands().begin(), Commands().end(), std::back_inserter(growing),
                 [](const WindowCommand& command) { return command.growsAFile; });
    return growing;
}

std::string CommandName(const ::testing::TestParamInfo<WindowCommand>& info) {
    std::string name = info.param.name;
    // Only spaces are replaced, so command names must keep to letters, digits and spaces: "add
    // single" becomes "add_single".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryGroupCommand, WindowGroupFaults, ::testing::ValuesIn(Commands()),
                         CommandName);
// Tests of the base fixture are not inherited by the derived one, so this shorter list runs the
// full-disk test alone.
INSTANTIATE_TEST_SUITE_P(GrowingGroupCommands, WindowGroupFullDisk,
                         ::testing::ValuesIn(GrowingCommands()), CommandName);

}  // namespace

namespace {

// A reorder still pending when the window goes is not stored, and the window's last focus
// changes while its controls are destroyed never reach the groups it no longer has.
TEST_F(WindowTest, ClosingWithAPendingReorderLeavesTheFilesAsStored) {
    folder.Write("qsl_1.tnv", FileText({kA, kB}));
    folder.Write("qsl_2.tnv", FileText({kD, kE}));
    TForm1& win = Open();
    win.show();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    ListBox3(win)->setFocus();
    ProcessEvents();
    win.SelectRow(GroupKind::Multiple, 1);
    MoveQSOup1(win)->trigger();
    // Without a reorder known to be pending, unchanged files at the end would prove nothing.
    ASSERT_TRUE(win.Groups().multipleOrderChanged);
    // The window is destroyed here with the focus still in the list. The reference win is dangling
    // from now on and must not be used below.
    form.reset();
    // Events still queued get their chance to run after the window has gone, before the files are
    // read.
    ProcessEvents();
    EXPECT_EQ(folder.Read("qsl_1.tnv"), FileText({kA, kB}));
    EXPECT_EQ(folder.Read("qsl_2.tnv"), FileText({kD, kE}));
}

}  // namespace
