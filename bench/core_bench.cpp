#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/qso_groups.h"

namespace {

using namespace quillmark;

// Lines like an imported log: the common bands and modes, calls from a large random set.
std::vector<QsoLine> TypicalLines(size_t count) {
    const char* bands[] = {"160M", " 80M", " 40M", " 30M", " 20M", " 17M",
                           " 15M", " 12M", " 10M", "  6M", "  2M", "70CM"};
    const char* modes[] = {"PHONE", "CW   ", "RTTY ", "SAT  "};
    std::mt19937 random(42);
    std::vector<QsoLine> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string call = "K" + std::to_string(random() % 10) +
                           std::string(1, static_cast<char>('A' + random() % 26)) +
                           std::string(1, static_cast<char>('A' + random() % 26)) +
                           std::string(1, static_cast<char>('A' + random() % 26));
        call.resize(16, ' ');
        lines.push_back(std::string(bands[random() % 12]) + " " + modes[random() % 4] +
                        " 08-01-01 " + call + "United States" + std::string(49, ' '));
    }
    return lines;
}

void InsertOneByOne(benchmark::State& state) {
    auto lines = TypicalLines(static_cast<size_t>(state.range(0)));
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
        for (const auto& line : TypicalLines(static_cast<size_t>(state.range(0)))) {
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
