#include <benchmark/benchmark.h>

#include <random>

#include "core/qso_group.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_sheet.h"

namespace {

using namespace quillmark;

// A group of lines like an imported log, with entity names up to the full 25 columns.
QsoGroup TypicalGroup(size_t count) {
    const char* bands[] = {"160M", " 80M", " 40M", " 20M", " 15M", " 10M", "  6M", "70CM"};
    const char* modes[] = {"PHONE", "CW   ", "RTTY ", "SAT  "};
    const char* entities[] = {"United States", "Heard and McDonald Island", "Japan",
                              "Korea, Republic of"};
    std::mt19937 random(42);
    QsoGroup group;
    for (size_t i = 0; i < count; ++i) {
        std::string call = "K" + std::to_string(random() % 10) +
                           std::string(1, static_cast<char>('A' + random() % 26)) +
                           std::string(1, static_cast<char>('A' + random() % 26)) +
                           std::string(1, static_cast<char>('A' + random() % 26));
        call.resize(16, ' ');
        group.Append(std::string(bands[random() % 8]) + " " + modes[random() % 4] + " 08-01-01 " +
                     call + entities[random() % 4]);
    }
    return group;
}

void BuildRows(benchmark::State& state) {
    const QsoGroup single = TypicalGroup(static_cast<size_t>(state.range(0)));
    const QsoGroup multiple;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildSheetRows(single, multiple));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole road of "to Clipboard" after the prompt: render and join with CR LF.
void ContinuousText(benchmark::State& state) {
    const SheetRowList rows =
        BuildSheetRows(TypicalGroup(static_cast<size_t>(state.range(0))), QsoGroup{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(JoinSheetLines(RenderSheetText(rows, "W1AW")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ContinuousText)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

void PageTexts(benchmark::State& state) {
    const SheetRowList rows =
        BuildSheetRows(TypicalGroup(static_cast<size_t>(state.range(0))), QsoGroup{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSheetPages(rows, "W1AW"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PageTexts)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
