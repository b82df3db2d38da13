#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/qso_groups.h"
#include "storage/group_files.h"
#include "typical_log.h"

namespace {

using namespace quillmark;

void InsertOneByOne(benchmark::State& state) {
    auto lines = bench::TypicalLogLines(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        QsoGroup group;
        for (const auto& line : lines) {
            InsertSingleSorted(group, line);
        }
        benchmark::DoNotOptimize(group.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(InsertOneByOne)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

void LoadSingleGroupFile(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "quillmark-core-bench";
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / kSingleGroupFile, std::ios::binary | std::ios::trunc);
        for (const auto& line : bench::TypicalLogLines(static_cast<size_t>(state.range(0)))) {
            out << line << "\r\n";
        }
        std::ofstream(folder / kMultipleGroupFile, std::ios::trunc);
    }
    for (auto _ : state) {
        QsoGroups groups;
        LoadGroupFiles(folder, groups);
        benchmark::DoNotOptimize(groups.single.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadSingleGroupFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
