#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "award/award_slots.h"
#include "award/sheet_check.h"
#include "award/sheet_check_text.h"
#include "core/qso_groups.h"
#include "core/qso_line.h"
#include "entities/entity_table.h"
#include "program_folder.h"

namespace {

using namespace quillmark;

const EntityLoadResult& Shipped() {
    static const EntityLoadResult loaded = LoadEntityTable(bench::ProgramFolder());
    return loaded;
}

// Sheets of a long-time applicant: calls made from the entities' primary prefixes, every
// award band and mode, dates over thirty years; four in five rows in the single group (in its
// order), the rest in the multiple group. The same seed every time, so runs compare.
QsoGroups Sheets(size_t count) {
    std::vector<const EntityRecord*> named;
    for (const EntityRecord& record : Shipped().table) {
        const bool plain =
            std::all_of(record.primaryPrefix.begin(), record.primaryPrefix.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        if (!record.adifCode.empty() && plain) {
            named.push_back(&record);
        }
    }
    std::mt19937 random(42);
    auto letter = [&] { return static_cast<char>('A' + random() % 26); };
    auto twoDigits = [](unsigned value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
    };
    QsoGroup single;
    QsoGroups groups;
    for (size_t i = 0; i < count; ++i) {
        const EntityRecord& entity = *named[random() % named.size()];
        const std::string call =
            entity.primaryPrefix + std::to_string(random() % 10) + letter() + letter() + letter();
        const std::string band(i % 13 == 12 ? "70CM" : kAwardBands[random() % kAwardBands.size()]);
        const std::string mode(kAwardModes[random() % kAwardModes.size()]);
        const std::string yearText = std::to_string(1995 + random() % 30);
        QsoLine line = FormatQsoLine({band, mode, yearText, twoDigits(1 + random() % 12),
                                      twoDigits(1 + random() % 28), call, entity.name},
                                     LineForm::Import);
        if (random() % 5 == 0) {
            groups.multiple.Append(std::move(line));
        } else {
            single.Append(std::move(line));
        }
    }
    groups.single.MergeOrdered(single);
    return groups;
}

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
