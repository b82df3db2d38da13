// ADIF import speed: the whole run (reader, field rules, ordered insertion, both files written)
// and the reader with the field rules alone, on logs of 10k, 100k and 1M typical records.
//
//   build/bench/adif_bench
//   build/bench/adif_bench --write-sample FILE COUNT   (a log to time quillmark-cli import on)

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "adif/adif_import.h"
#include "adif/adif_reader.h"
#include "entities/entity_table.h"

namespace {

using namespace quillmark;

// A record such as loggers write: about 200 bytes, bands, modes and entities spread out.
std::string SampleLog(size_t count) {
    static const char* const kBands[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                                         "15m",  "12m", "10m", "6m",  "2m"};
    static const char* const kFreqs[] = {"1.840",  "3.573",  "7.074",  "10.136", "14.074", "18.100",
                                         "21.074", "24.915", "28.074", "50.313", "144.174"};
    static const char* const kModes[] = {"FT8", "CW", "SSB", "RTTY", "FT4", "PSK31"};
    std::string log = "Sample log\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:6>SAMPLE\r\n<EOH>\r\n";
    log.reserve(count * 210 + 100);
    unsigned seed = 12345;
    char buffer[512];
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned band = (seed >> 8) % 11;
        unsigned mode = (seed >> 12) % 6;
        unsigned dxcc = 1 + (seed >> 16) % 500;
        char call[16];
        std::snprintf(call, sizeof call, "%c%c%u%c%c%c", 'A' + (seed >> 3) % 26,
                      'A' + (seed >> 7) % 26, (seed >> 11) % 10, 'A' + (seed >> 14) % 26,
                      'A' + (seed >> 19) % 26, 'A' + (seed >> 23) % 26);
        int length = std::snprintf(
            buffer, sizeof buffer,
            "<CALL:%zu>%s <QSO_DATE:8>2023%02u%02u <TIME_ON:6>1%05u <BAND:%zu>%s "
            "<FREQ:%zu>%s <MODE:%zu>%s <RST_SENT:3>599 <RST_RCVD:3>579 <GRIDSQUARE:4>JN%02u "
            "<DXCC:%u>%u <CQZ:2>14 <ITUZ:2>27 <OPERATOR:5>Q1ZZZ <EOR>\r\n",
            std::strlen(call), call, 1 + (seed >> 5) % 12, 1 + (seed >> 9) % 28,
            (seed >> 4) % 60000, std::strlen(kBands[band]), kBands[band], std::strlen(kFreqs[band]),
            kFreqs[band], std::strlen(kModes[mode]), kModes[mode], (seed >> 6) % 100,
            dxcc < 10    ? 1u
            : dxcc < 100 ? 2u
                         : 3u,
            dxcc);
        log.append(buffer, static_cast<size_t>(length));
    }
    return log;
}

EntityTable SampleEntities() {
    std::vector<EntityRecord> records;
    for (int code = 1; code <= 450; ++code) {
        EntityRecord record;
        record.name = "Entity number " + std::to_string(code);
        record.adifCode = std::to_string(code);
        records.push_back(std::move(record));
    }
    return EntityTable(std::move(records));
}

// One folder per size, kept for the whole program: the source log and the program folder.
struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path source;
    size_t bytes = 0;
};

// The folders go when the program ends.
struct Fixtures : std::map<size_t, Fixture> {
    ~Fixtures() {
        for (auto& [count, fixture] : *this) {
            std::error_code error;
            std::filesystem::remove_all(fixture.folder, error);
        }
    }
};

const Fixture& FixtureFor(size_t count) {
    static Fixtures fixtures;
    auto found = fixtures.find(count);
    if (found != fixtures.end()) {
        return found->second;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "adif-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    Fixture fixture;
    fixture.folder = pattern;
    fixture.source = fixture.folder / "sample.adi";
    std::string log = SampleLog(count);
    std::ofstream(fixture.source, std::ios::binary).write(log.data(), log.size());
    fixture.bytes = log.size();
    return fixtures.emplace(count, fixture).first->second;
}

void BM_ImportRun(benchmark::State& state) {
    const Fixture& fixture = FixtureFor(static_cast<size_t>(state.range(0)));
    EntityTable entities = SampleEntities();
    for (auto _ : state) {
        QsoGroups groups;
        ImportResult result =
            RunAdifImport(fixture.folder, fixture.source.string(), groups, entities);
        if (result.outcome != ImportOutcome::Completed) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.added);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReaderAndRules(benchmark::State& state) {
    const Fixture& fixture = FixtureFor(static_cast<size_t>(state.range(0)));
    EntityTable entities = SampleEntities();
    for (auto _ : state) {
        AdifReader reader(fixture.source);
        reader.SkipHeader();
        size_t accepted = 0;
        while (!reader.AtEnd()) {
            if (auto record = reader.NextRecord()) {
                accepted += ReadAdifRecord(*record, entities).accepted ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(accepted);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReaderAndRules)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write-sample") == 0) {
        std::string log = SampleLog(std::strtoul(argv[3], nullptr, 10));
        std::ofstream out(argv[2], std::ios::binary);
        out.write(log.data(), static_cast<std::streamsize>(log.size()));
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
