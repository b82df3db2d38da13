// The main window and the check window over 100,000 QSOs, offscreen: from start-up to the
// window shown, and from the menu command to the findings shown.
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
    bool Ask(QWidget*, const Question&) override { return false; }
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

// "Check the record sheets", until its findings have been laid out and painted once.
void OpenCheckWindow(benchmark::State& state) {
    SilentDesktop desktop;
    TForm1 form(HundredThousand().path(), desktop, quillmark::SystemClock());
    form.show();
    QApplication::processEvents();
    auto* command = form.findChild<QAction*>("Checktherecordsheets1");
    for (auto _ : state) {
        command->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        auto* findings = form.findChild<QTreeView*>("FindingList");
        state.counters["findings"] = findings != nullptr ? findings->model()->rowCount() : -1;
        for (auto* window : form.findChildren<QDialog*>("SheetCheckWindow")) {
            delete window;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(OpenCheckWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
