#include <benchmark/benchmark.h>

#include <string>

#include "sheets/pdf_writer.h"
#include "sheets/print_geometry.h"

namespace {

using namespace quillmark;

SheetRowList Rows(size_t count) {
    SheetRowList rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rows.push_back(SheetRow{" 20M", "PHONE", "K" + std::to_string(i) + "ABC", "08", "01", "02",
                                "United States of America"});
    }
    return rows;
}

// The drawing steps of every page, as the print command builds them before printing.
void PrintedPages(benchmark::State& state) {
    const SheetRowList rows = Rows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto pages = PrintedSheetPages(100, rows, "W1AW");
        benchmark::DoNotOptimize(pages.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PrintedPages)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole PDF document in memory.
void SheetPdf(benchmark::State& state) {
    const SheetRowList rows = Rows(static_cast<size_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = RenderSheetPdf(rows, "W1AW");
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SheetPdf)->Arg(2500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
