// The main window and the side windows over 100,000 QSOs, offscreen: from start-up to the
// window shown; from the menu command to the findings, the award progress or the envelope
// plan's question shown; and the findings checked again after one edit of the lists.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "applicant_sheets.h"
#include "core/qso_groups.h"
#include "desktop.h"
#include "group_document.h"
#include "storage/group_files.h"
#include "tform1.h"

namespace {

using namespace quillmark;

// Answers every box as a user who goes on would; a bench that asks one has gone wrong.
class SilentDesktop : public Desktop {
  public:
    void ShowMessage(QWidget*, const QString& caption, const QString& text, MessageIcon) override {
        throw std::runtime_error((caption + ": " + text).toStdString());
    }
    // The envelope plan's question: answered No, so the lists stay as they are.
    bool Ask(QWidget*, const Question&) override {
        ++questions;
        return false;
    }
    std::optional<QString> AskText(QWidget*, const QString&, const QString&,
                                   const QString& preset) override {
        return preset;
    }
    std::optional<QString> AskOpenFileName(QWidget*, const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> AskSaveFileName(QWidget*, const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    std::optional<QColor> AskColour(QWidget*, const QColor&) override { return std::nullopt; }
    bool SetupPrinter(QWidget*, QPrinter&, int) override { return false; }
    void SetClipboardText(const QString&) override {}
    bool ClipboardLostAtExit() override { return false; }
    void OpenWithDesktop(QWidget*, const QString&, std::function<void(bool)>) override {}

    int questions = 0;
};

// A program folder with the shipped data and a long-time applicant's sheets.
class SheetsFolder {
  public:
    explicit SheetsFolder(size_t qsos)
        : path_(std::filesystem::temp_directory_path() /
                ("quillmark-window-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        for (const char* name : {"cty.dat", "dxcc_adif.tnv", "DXCC_record_sheet.doc"}) {
            std::filesystem::copy_file(bench::ProgramFolder() / name, path_ / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        QsoGroups groups = bench::Sheets(qsos);
        RewriteGroupFile(path_, groups, GroupKind::Single);
        RewriteGroupFile(path_, groups, GroupKind::Multiple);
    }
    ~SheetsFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

const SheetsFolder& HundredThousand() {
    static const SheetsFolder folder(100000);
    return folder;
}

// Start-up as main() runs it, until the window has been laid out and painted once.
void OpenMainWindow(benchmark::State& state) {
    SilentDesktop desktop;
    for (auto _ : state) {
        auto form =
            std::make_unique<TForm1>(HundredThousand().path(), desktop, quillmark::SystemClock());
        form->CreateImportDialog();
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["qsos"] =
            static_cast<double>(form->Groups().single.size() + form->Groups().multiple.size());
        form->close();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenMainWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

// A menu command of the main window over the 100,000 QSOs, until what it opens has been laid
// out and painted once; the side windows it opened are closed between runs.
void RunMenuCommand(benchmark::State& state, const char* command, const char* window) {
    SilentDesktop desktop;
    TForm1 form(HundredThousand().path(), desktop, quillmark::SystemClock());
    form.show();
    QApplication::processEvents();
    auto* action = form.findChild<QAction*>(command);
    for (auto _ : state) {
        action->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        if (window != nullptr && form.findChild<QDialog*>(window) == nullptr) {
            state.SkipWithError("the window did not open");
        }
        for (auto* open : form.findChildren<QDialog*>(window)) {
            delete open;
        }
        state.ResumeTiming();
    }
    state.counters["questions"] = desktop.questions;
}

// "Check the record sheets", until its findings have been laid out and painted once.
void OpenCheckWindow(benchmark::State& state) {
    RunMenuCommand(state, "Checktherecordsheets1", "SheetCheckWindow");
}
BENCHMARK(OpenCheckWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

// "Award progress", until its grid has been laid out and painted once.
void OpenAwardProgress(benchmark::State& state) {
    RunMenuCommand(state, "Awardprogress1", "AwardProgress");
}
BENCHMARK(OpenAwardProgress)->Unit(benchmark::kMillisecond)->MinTime(3);

// "Keep only QSOs with new credits...", until its question is asked (answered No).
void PlanEnvelope(benchmark::State& state) {
    RunMenuCommand(state, "KeepOnlyNewCredits1", nullptr);
}
BENCHMARK(PlanEnvelope)->Unit(benchmark::kMillisecond)->MinTime(3);

// One QSO of the single-QSO list edited (the same line put back) while the findings window is
// open, until the findings have been checked again and painted.
void CheckAgainAfterOneEdit(benchmark::State& state) {
    SilentDesktop desktop;
    TForm1 form(HundredThousand().path(), desktop, quillmark::SystemClock());
    form.show();
    QApplication::processEvents();
    form.findChild<QAction*>("Checktherecordsheets1")->trigger();
    QApplication::processEvents();
    GroupDocument& document = form.Document();
    const size_t row = form.Groups().single.size() / 2;
    for (auto _ : state) {
        const quillmark::QsoLine line = form.Groups().single[row];
        document.ReplaceEdited(quillmark::GroupKind::Single, row, line);
        QApplication::processEvents();
    }
}
BENCHMARK(CheckAgainAfterOneEdit)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
