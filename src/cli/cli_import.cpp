#include <unistd.h>

#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

#include "adif/adif_import.h"
#include "cli_command.h"
#include "cli_program_data.h"
#include "core/errors.h"

namespace quillmark::cli {
namespace {

// A one-line bar on a terminal's standard error, redrawn only when the percentage moves.
class TerminalProgress {
  public:
    explicit TerminalProgress(std::ostream& err) : err_(err) {}

    void Start(size_t lineCount) {
        total_ = lineCount;
        Draw(0);
    }

    void Show(size_t linesRead) {
        if (total_ == 0) {
            return;
        }
        size_t done = linesRead > total_ ? total_ : linesRead;
        Draw(static_cast<int>(done * 100 / total_));
    }

    void Finish() {
        if (shown_ >= 0) {
            err_ << "\r\033[K" << std::flush;
            shown_ = -1;
        }
    }

  private:
    void Draw(int percent) {
        if (percent == shown_) {
            return;
        }
        shown_ = percent;
        constexpr int kWidth = 40;
        int filled = percent * kWidth / 100;
        err_ << "\rImporting [" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << percent << "%"
             << std::flush;
    }

    std::ostream& err_;
    size_t total_ = 0;
    int shown_ = -1;
};

constexpr const char* kImportUsage =
    "usage: quillmark-cli [--dir FOLDER] import [--entity-from-call] [--skip-duplicates]\n"
    "                     [--qsl-received] [--not-granted] [--not-lotw-confirmed] FILE\n";

// The flags in any order and the one file; nothing when they do not make an import.
// Only the flags count: the command line never takes the options the window remembers.
std::optional<std::string> ParseImportArguments(const std::vector<std::string>& args,
                                                ImportOptions& options) {
    std::optional<std::string> file;
    for (const std::string& arg : args) {
        const ImportOptionNames* flag = nullptr;
        for (const ImportOptionNames& known : kImportOptionNames) {
            flag = arg == known.flag ? &known : flag;
        }
        if (flag != nullptr) {
            options.*flag->member = true;
        } else if (file || arg.starts_with("--")) {
            return std::nullopt;
        } else {
            file = arg;
        }
    }
    return file;
}

}  // namespace

int RunImport(const CliContext& context) {
    ImportOptions options;
    std::optional<std::string> file = ParseImportArguments(context.args, options);
    if (!file) {
        context.err << kImportUsage;
        return kUsageError;
    }
    // The import rewrites the single-QSO file: no other Quillmark program may write the
    // folder meanwhile, or one of the two would lose the other's QSOs.
    std::optional<Job> job =
        OpenJobReporting(context, {.lock = true, .entities = true, .groups = true});
    if (!job) {
        return kFailure;
    }

    TerminalProgress bar(context.err);
    ImportCallbacks callbacks;
    if (&context.err == &std::cerr && ::isatty(STDERR_FILENO) == 1) {
        callbacks.started = [&](size_t lines) { bar.Start(lines); };
        callbacks.progress = [&](size_t lines) { bar.Show(lines); };
        callbacks.finished = [&] { bar.Finish(); };
    }
    ImportResult result =
        RunAdifImport(context.programFolder, *file, job->groups, job->entities, callbacks, options);
    bar.Finish();
    if (result.outcome != ImportOutcome::Completed) {
        context.err << result.message << "\n";
        return kFailure;
    }
    context.out << result.message << "\n";
    return kSuccess;
}

}  // namespace quillmark::cli
