#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "entities/callsign_lookup.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "program_folder.h"

namespace {

using namespace quillmark;

const EntityLoadResult& Shipped() {
    static const EntityLoadResult loaded = LoadEntityTable(bench::ProgramFolder());
    return loaded;
}

// Real calls: the super-check-partial list when it is installed (QUILLMARK_CALLS names
// another), otherwise calls made from the table's own entries.
const std::vector<std::string>& Calls() {
    static const std::vector<std::string> calls = [] {
        std::vector<std::string> result;
        const char* named = std::getenv("QUILLMARK_CALLS");
        std::ifstream in(named != nullptr ? named : "/usr/share/hamradio-files/MASTER.SCP");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() != '#') {
                result.push_back(line);
            }
        }
        if (result.empty()) {
            for (const EntityRecord& record : Shipped().table) {
                result.push_back(record.primaryPrefix + "1ABC");
                result.push_back(record.primaryPrefix + "1ABC/P");
            }
        }
        return result;
    }();
    return calls;
}

void LoadShippedTable(benchmark::State& state) {
    for (auto _ : state) {
        EntityLoadResult loaded = LoadEntityTable(bench::ProgramFolder());
        benchmark::DoNotOptimize(loaded.table.Count());
    }
}
BENCHMARK(LoadShippedTable)->Unit(benchmark::kMillisecond);

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a command pays: the load, and with a call the lookup of that call, once, in a process
// started for it (this program run with --once), whose memory is not yet touched. The loop
// above reuses the pages of the previous round and hides what the first touch costs.
void InNewProcess(benchmark::State& state, const char* call) {
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            dup2(channel[1], STDOUT_FILENO);
            execl("/proc/self/exe", "entities_bench", "--once", call, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        char figure[64] = {};
        const bool received = child > 0 && read(channel[0], figure, sizeof figure - 1) > 0;
        close(channel[0]);
        int status = 0;
        if (child > 0) {
            waitpid(child, &status, 0);
        }
        if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        state.SetIterationTime(std::strtod(figure, nullptr));
    }
}

void LoadShippedTableInNewProcess(benchmark::State& state) {
    InNewProcess(state, "");
}
BENCHMARK(LoadShippedTableInNewProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void LoadAndLookUpOneCallInNewProcess(benchmark::State& state) {
    InNewProcess(state, "W1AW");
}
BENCHMARK(LoadAndLookUpOneCallInNewProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The child of InNewProcess: prints the CPU seconds of the load (and lookup).
int MeasureOnce(std::string_view call) {
    const double start = ProcessSeconds();
    EntityLoadResult loaded = LoadEntityTable(bench::ProgramFolder());
    benchmark::DoNotOptimize(loaded.table.Count());
    if (!call.empty()) {
        benchmark::DoNotOptimize(FindEntityRecordByCall(loaded.table, call));
    }
    const double seconds = ProcessSeconds() - start;
    std::printf("%.9f\n", seconds);
    return loaded.Succeeded() ? 0 : 1;
}

// What the window does when the focus leaves the Call field, one call after another.
void LookupCalls(benchmark::State& state) {
    const EntityLoadResult& loaded = Shipped();
    const auto& calls = Calls();
    for (auto _ : state) {
        for (const std::string& call : calls) {
            benchmark::DoNotOptimize(FindEntityByCall(loaded.table, loaded.countryList, call));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * calls.size()));
}
BENCHMARK(LookupCalls)->Unit(benchmark::kMillisecond);

// The entity alone, without the walk through the Country list.
void FindEntityRecords(benchmark::State& state) {
    const EntityLoadResult& loaded = Shipped();
    const auto& calls = Calls();
    for (auto _ : state) {
        for (const std::string& call : calls) {
            benchmark::DoNotOptimize(FindEntityRecordByCall(loaded.table, call));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * calls.size()));
}
BENCHMARK(FindEntityRecords)->Unit(benchmark::kMillisecond);

// A pasted text in the Call field: the Call field takes up to 32,767 characters.
void LookupLongCall(benchmark::State& state) {
    const EntityLoadResult& loaded = Shipped();
    std::string call;
    while (call.size() < static_cast<std::size_t>(state.range(0))) {
        call += "DL1ABC";
    }
    call.resize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindEntityByCall(loaded.table, loaded.countryList, call));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LookupLongCall)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// One prefix-list probe per call: the index against the walk through every list that the
// search would make without it. A lookup makes several such probes.
void ProbeByIndex(benchmark::State& state) {
    const EntityLoadResult& loaded = Shipped();
    const auto& calls = Calls();
    for (auto _ : state) {
        for (const std::string& call : calls) {
            benchmark::DoNotOptimize(FindByPrefixList(loaded.table, "," + call + ","));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * calls.size()));
}
BENCHMARK(ProbeByIndex)->Unit(benchmark::kMillisecond);

void ProbeByWalk(benchmark::State& state) {
    const EntityLoadResult& loaded = Shipped();
    const auto& calls = Calls();
    const std::size_t sample = std::min<std::size_t>(calls.size(), 2000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sample; ++i) {
            const std::string key = "," + calls[i] + ",";
            const EntityRecord* found = nullptr;
            for (const EntityRecord& record : loaded.table) {
                if (record.prefixList.find(key) != std::string::npos) {
                    found = &record;
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sample));
}
BENCHMARK(ProbeByWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--once") {
        return MeasureOnce(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
