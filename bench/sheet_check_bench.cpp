#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "applicant_sheets.h"
#include "award/award_slots.h"
#include "award/sheet_check.h"
#include "award/sheet_check_text.h"
#include "core/qso_groups.h"
#include "core/qso_line.h"
#include "entities/entity_table.h"

namespace {

using namespace quillmark;
using bench::Sheets;
using bench::Shipped;

// The whole check as the command runs it: the rules, the notes, the summary and the report.
void CheckAndReport(benchmark::State& state) {
    const QsoGroups groups = Sheets(static_cast<size_t>(state.range(0)));
    const CheckReferences references{Shipped().table, Shipped().countryList,
                                     CalendarDate{2026, 12, 15}, std::string("W1AW")};
    size_t findings = 0;
    for (auto _ : state) {
        const SheetCheck check = CheckSheets(groups.single, groups.multiple, references);
        findings = check.findings.size();
        benchmark::DoNotOptimize(CheckReportText(check));
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CheckAndReport)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
