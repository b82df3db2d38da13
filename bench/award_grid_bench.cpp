#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "award/award_grid.h"
#include "award/progress_text.h"
#include "award/sheet_check.h"
#include "core/qso_groups.h"
#include "sheets/sheet_rows.h"

namespace {

using namespace quillmark;

constexpr size_t kEntities = 340;

std::string EntityName(size_t i) {
    return "Entity number " + std::to_string(i);
}

// A large application: QSOs spread over every band, mode and entity, a tenth of them on cards
// that confirm several contacts. The same seed every time, so runs compare.
struct Application {
    QsoGroups groups;
    CountryList countries{kUnknownEntity};
    GrantedCredits granted;

    explicit Application(size_t count) {
        const char* bands[] = {"160M", " 80M", " 40M", " 30M", " 20M", " 17M",
                               " 15M", " 12M", " 10M", "  6M", "  2M", "70CM"};
        const char* modes[] = {"PHONE", "CW   ", "RTTY ", "SAT  "};
        std::mt19937 random(42);
        for (size_t i = 0; i < kEntities; ++i) {
            countries.push_back(EntityName(i));
        }
        SortCountryList(countries);
        for (size_t i = 0; i < count; ++i) {
            std::string entity = EntityName(random() % kEntities);
            size_t band = random() % 12;
            std::string line = std::string(bands[band]) + " " + modes[random() % 4] +
                               " 08-01-01 K1ABC           " + entity;
            line.resize(98, ' ');
            if (random() % 10 == 0) {
                granted.Grant(entity, kFirstBandColumn + band);
            }
            (i % 10 == 0 ? groups.multiple : groups.single).Append(std::move(line));
        }
    }
};

// What the window and `progress` do: the check that decides which rows claim, the rows of both
// lists, the grid and its summary.
void ProgressGrid(benchmark::State& state) {
    const Application application(static_cast<size_t>(state.range(0)));
    const EntityTable entities;
    const QsoGroups& groups = application.groups;
    for (auto _ : state) {
        const SheetCheck check = CheckSheets(groups.single, groups.multiple,
                                             {.entities = entities,
                                              .countries = application.countries,
                                              .today = {2026, 1, 1},
                                              .applicantCall = std::nullopt,
                                              .granted = nullptr});
        AwardGrid grid = BuildAwardGrid(BuildSheetRows(groups.single, groups.multiple),
                                        ClaimingRows(check), application.countries, check.today);
        benchmark::DoNotOptimize(ProgressText(grid, application.granted));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ProgressGrid)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
