// Mail-merge speed: the data-source lines, the whole merge through the RTF engine (table
// document written and read back, letter merge, merged document written), the check of the
// table document's size limit, and the letter merge alone, for 1k, 10k and 100k QSOs with the
// shipped template.
//
//   build/bench/merge_bench [--template FILE] [benchmark options]
// The template defaults to the one built beside the program (build/bin).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_merge.h"
#include "sheets/sheet_rows.h"
#include "storage/text_file.h"
#include "typical_log.h"

namespace {

namespace fs = std::filesystem;
using namespace quillmark;

fs::path templatePath;

/// A scratch program folder holding the template, removed at the end.
struct ScratchFolder {
    ScratchFolder() {
        path = fs::temp_directory_path() / ("merge_bench_" + std::to_string(getpid()));
        fs::create_directories(path);
        fs::copy_file(templatePath, path / kTemplateFile, fs::copy_options::overwrite_existing);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

void BM_BuildMergeSource(benchmark::State& state) {
    const SheetRowList rows = bench::TypicalLogRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildMergeSource(rows, "DL1XYZ"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildMergeSource)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WholeMerge(benchmark::State& state) {
    const std::vector<std::string> lines =
        BuildMergeSource(bench::TypicalLogRows(static_cast<size_t>(state.range(0))), "DL1XYZ");
    ScratchFolder folder;
    for (auto _ : state) {
        RtfWord word(folder.path / kMergedDocumentFile);
        RunWordMerge(word, folder.path, lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["merged_MB"] =
        static_cast<double>(fs::file_size(folder.path / kMergedDocumentFile)) / 1e6;
}
BENCHMARK(BM_WholeMerge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The check made before anything is sent: how many of the lines the table document may hold.
void BM_TableLimit(benchmark::State& state) {
    const std::vector<std::string> lines =
        BuildMergeSource(bench::TypicalLogRows(static_cast<size_t>(state.range(0))), "DL1XYZ");
    const RtfWord word(kMergedDocumentFile);
    for (auto _ : state) {
        benchmark::DoNotOptimize(word.TableLinesThatFit(lines, ","));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["fitting_lines"] = static_cast<double>(word.TableLinesThatFit(lines, ","));
}
BENCHMARK(BM_TableLimit)->Arg(100000)->Arg(700000)->Unit(benchmark::kMillisecond);

void BM_LetterMergeAlone(benchmark::State& state) {
    const std::vector<std::string> lines =
        BuildMergeSource(bench::TypicalLogRows(static_cast<size_t>(state.range(0))), "DL1XYZ");
    BuiltDocument table;
    TextSpan span;
    for (const std::string& line : lines) {
        table.InsertAfter(span, line);
        table.InsertParagraphAfter(span);
    }
    table.ConvertToTable(span, ",");
    const MergeData data = ReadMergeDataFromRtf(table.ToRtf(true), "table");
    const std::string templateRtf = ReadWholeFile(templatePath);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MergeRtfLetters(templateRtf, data, "template"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LetterMergeAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    templatePath = self.parent_path().parent_path() / "bin" / kTemplateFile;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--template") == 0 && i + 1 < argc) {
            templatePath = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!fs::exists(templatePath)) {
        std::fprintf(stderr, "merge_bench: no template at %s (use --template FILE)\n",
                     templatePath.c_str());
        return 1;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
