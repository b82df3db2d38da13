#include <benchmark/benchmark.h>

#include "applicant_sheets.h"
#include "award/envelope_plan.h"

namespace {

using namespace quillmark;

CheckReferences References() {
    return {bench::Shipped().table, bench::Shipped().countryList, CalendarDate{2026, 12, 15},
            std::nullopt, nullptr};
}

// What `select --dry-run` does once the folder is read: the check, the choice and its text.
void SelectWholePlan(benchmark::State& state) {
    const QsoGroups groups = bench::Sheets(static_cast<size_t>(state.range(0)), 0);
    const CheckReferences references = References();
    size_t kept = 0;
    for (auto _ : state) {
        const EnvelopePlan plan = PlanEnvelope(groups, references);
        kept = plan.selection.kept.size();
        benchmark::DoNotOptimize(EnvelopePlanText(plan));
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SelectWholePlan)->Arg(100000)->Unit(benchmark::kMillisecond);

// The choice alone, over claims the check has already given.
void SelectFromClaims(benchmark::State& state) {
    const QsoGroups groups = bench::Sheets(static_cast<size_t>(state.range(0)), 0);
    const SheetClaims claims = ClaimsOfSheets(
        groups.single, groups.multiple, CheckSheets(groups.single, groups.multiple, References()));
    size_t entities = 0;
    for (auto _ : state) {
        const EnvelopeSelection selection = SelectEnvelope(claims, GrantedCredits{});
        entities = NewCreditsOf(claims, selection.kept, GrantedCredits{}).entities;
        benchmark::DoNotOptimize(selection);
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SelectFromClaims)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
