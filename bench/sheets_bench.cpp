/*
 * Times the three stages of making record sheets from a synthetic log: building rows, rendering
 * continuous text and rendering pages. Each benchmark prepares its input before its loop, so only
 * the stage itself is timed.
 */
#include <benchmark/benchmark.h>

#include "core/qso_group.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_sheet.h"
#include "typical_log.h"

namespace {

using namespace quillmark;

void BuildRows(benchmark::State& state) {
    const QsoGroup single = bench::TypicalLogGroup(static_cast<size_t>(state.range(0)));
    // Left empty, so every row comes from the single group and the row count equals the argument.
    const QsoGroup multiple;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildSheetRows(single, multiple));
    }
    // Three iterations over 100000 QSOs count as 300000 items, making the reported rate QSOs per
    // second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole road of "to Clipboard" after the prompt: render and join with CR LF.
void ContinuousText(benchmark::State& state) {
    const SheetRowList rows = bench::TypicalLogRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(JoinSheetLines(RenderSheetText(rows, "W1AW")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The second size is 40 times the first, so a time ratio well above 40 shows worse than linear
// growth.
BENCHMARK(ContinuousText)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

void PageTexts(benchmark::State& state) {
    const SheetRowList rows = bench::TypicalLogRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderSheetPages(rows, "W1AW"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PageTexts)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
