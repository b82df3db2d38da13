// The files the window's outputs, its import and its closing write, each made to fail: the
// user is told, the file keeps what it held, and the group files are never touched.
#include <unistd.h>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "../fault_fixtures.h"
#include "form_controls.h"
#include "support/fault_injection.h"
#include "tform2.h"
#include "window_fixture.h"

namespace {

const std::string kSingle = FileText({QsoLineOf("20M", "CW", "Q1XYZ")});
const std::string kMultiple = FileText({QsoLineOf("40M", "CW", "Q1ABC")});

// The word output names its data source without a folder: it goes where the program runs.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

struct WindowOutput {
    const char* name;
    const char* target;  // the file made to fail, in the program folder
    std::function<void(TForm1&, ScriptedDesktop&)> run;
    bool closesTheWindow = false;
};

void PrintTo(const WindowOutput& output, std::ostream* out) {
    *out << output.name;
}

void RunImport(TForm1& win, ScriptedDesktop& desktop, const std::string& source) {
    desktop.fileAnswers = {QString::fromStdString(source)};
    QTimer::singleShot(0, &win, [&win] {
        Form2(win)->Button4Click();
        Form2(win)->Button1Click();
        if (Form2(win)->isVisible()) {
            Form2(win)->reject();
        }
    });
    ImportdatafromADIFfile1(win)->trigger();
}

const std::vector<WindowOutput>& Outputs() {
    static const std::vector<WindowOutput> outputs = {
        {"notepad all pages", "temp.tnv",
         [](TForm1& win, ScriptedDesktop& desktop) {
             desktop.textAnswers = {QString("W1AW")};
             ToNotepadtextfile1(win)->trigger();
         }},
        {"notepad page by page", "temp.tnv",
         [](TForm1& win, ScriptedDesktop& desktop) {
             desktop.textAnswers = {QString("W1AW")};
             UseNotepadseparatedocforeachpage1(win)->trigger();
         }},
        {"word data source", "temporary.tnv",
         [](TForm1& win, ScriptedDesktop& desktop) {
             desktop.textAnswers = {QString("W1AW")};
             Generate1(win)->trigger();
         }},
        {"word table document", "temporary.doc",
         [](TForm1& win, ScriptedDesktop& desktop) {
             desktop.textAnswers = {QString("W1AW")};
             Generate1(win)->trigger();
         }},
        {"settings at close", "quillmark.ini",
         [](TForm1& win, ScriptedDesktop&) {
             win.RunningSettings().callsign = "W1AW/PORTABLE-STATION-WITH-A-LONG-NAME";
         },
         true},
        {"import group rewrite", "qsl_1.tnv",
         [](TForm1& win, ScriptedDesktop& desktop) {
             RunImport(win, desktop, (win.ProgramFolder() / "log.adi").string());
         }},
        {"import bad records", "log_bad.txt",
         [](TForm1& win, ScriptedDesktop& desktop) {
             RunImport(win, desktop, (win.ProgramFolder() / "log.adi").string());
         }},
    };
    return outputs;
}

enum class Fault { FileReadOnly, FolderReadOnly, DiskFull };

class WindowOutputFaults : public WindowTest, public ::testing::WithParamInterface<WindowOutput> {
  protected:
    void RunUnder(Fault fault) {
        const std::string target = GetParam().target;
        const bool groupFile = target == "qsl_1.tnv";
        const std::string old = groupFile ? kSingle : std::string("OLD\r\n");
        folder.Write("qsl_1.tnv", kSingle);
        folder.Write("qsl_2.tnv", kMultiple);
        folder.Write(target, old);
        std::string adif = "Log\r\n<EOH>\r\n";
        for (int i = 0; i < 20; ++i) {
            adif += "<QSO_DATE:8>20200519<CALL:5>K" + std::to_string(i % 10) +
                    "CNN<BAND:3>20M<MODE:3>SSB<DXCC:3>291<EOR>\r\n"
                    "<QSO_DATE:8>20200519<CALL:4>N1AB<BAND:3>20M<MODE:2>CW<EOR>\r\n";
        }
        folder.Write("log.adi", adif);
        TForm1& win = Open();
        ASSERT_FALSE(win.TerminateRequested());
        desktop.messages.clear();
        {
            WorkingFolder here(folder.path());
            std::optional<quillmark::test::ScopedFileSizeLimit> full;
            if (fault == Fault::FileReadOnly) {
                quillmark::test::MakeReadOnly(folder / target);
            } else if (fault == Fault::FolderReadOnly) {
                quillmark::test::MakeReadOnly(folder.path());
            } else {
                full.emplace(static_cast<off_t>(old.size() + 20));
            }
            GetParam().run(win, desktop);
            ProcessEvents();
            if (GetParam().closesTheWindow) {
                Close();
            }
        }
        quillmark::RestoreWriteBits(folder.path());

        ASSERT_FALSE(desktop.messages.empty()) << "no message";
        const auto error =
            std::find_if(desktop.messages.begin(), desktop.messages.end(),
                         [](const auto& message) { return message.caption == "Error"; });
        EXPECT_NE(error, desktop.messages.end()) << desktop.messages.back().text.toStdString();
        EXPECT_EQ(folder.Read(target), old);
        EXPECT_EQ(folder.Read("qsl_1.tnv"), kSingle);
        EXPECT_EQ(folder.Read("qsl_2.tnv"), kMultiple);
        for (const auto& name : quillmark::FileNames(folder.path())) {
            EXPECT_NE(name[0], '.') << "a temporary file stayed behind: " << name;
        }
    }
};

TEST_P(WindowOutputFaults, AReadOnlyFileIsReported) {
    RunUnder(Fault::FileReadOnly);
}

TEST_P(WindowOutputFaults, AReadOnlyFolderIsReported) {
    RunUnder(Fault::FolderReadOnly);
}

TEST_P(WindowOutputFaults, AFullDiskIsReported) {
    RunUnder(Fault::DiskFull);
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, WindowOutputFaults, ::testing::ValuesIn(Outputs()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
