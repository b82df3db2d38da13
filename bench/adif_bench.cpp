// ADIF import speed: the whole run (reader, field rules, ordered insertion, both files written)
// and the reader with the field rules alone, on logs of 10k, 100k and 1M typical records; and
// the whole run with the four import options on, over records that give each option work.
//
//   build/bench/adif_bench
//   build/bench/adif_bench --write-sample FILE COUNT [options]   (a log to time the command
//   on; "options" writes the records of the run with options; bench/import_timing.sh uses it)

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

// Which records a sample holds.
enum class SampleKind {
    Plain,    // every record has a DXCC code and nothing more for the options to read
    Options,  // one record in ten has no DXCC code, seven in ten a card received, one in ten
              // a DXCC credit granted, and one in twenty repeats an earlier QSO
};

// The fields the options read, for one record of an Options sample.
std::string OptionFields(unsigned seed) {
    std::string fields = (seed >> 20) % 10 < 7 ? "<QSL_RCVD:1>Y " : "<QSL_RCVD:1>N ";
    if ((seed >> 24) % 10 == 0) {
        fields += "<CREDIT_GRANTED:32>DXCC_CW,DXCC_MIXED,DXCC_20m:CARD ";
    }
    return fields;
}

// A record such as loggers write: about 200 bytes, bands, modes and entities spread out.
std::string SampleLog(size_t count, SampleKind kind = SampleKind::Plain) {
    static const char* const kBands[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                                         "15m",  "12m", "10m", "6m",  "2m"};
    static const char* const kFreqs[] = {"1.840",  "3.573",  "7.074",  "10.136", "14.074", "18.100",
                                         "21.074", "24.915", "28.074", "50.313", "144.174"};
    static const char* const kModes[] = {"FT8", "CW", "SSB", "RTTY", "FT4", "PSK31"};
    std::string log = "Sample log\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:6>SAMPLE\r\n<EOH>\r\n";
    log.reserve(count * 210 + 100);
    unsigned seed = 12345;
    unsigned earlier = seed;
    char buffer[512];
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        if (i % 10 == 0) {
            earlier = seed;
        }
        const bool options = kind == SampleKind::Options;
        // A repeat is made from the numbers of a record nine before it.
        const unsigned r = options && i % 20 == 9 ? earlier : seed;
        unsigned band = (r >> 8) % 11;
        unsigned mode = (r >> 12) % 6;
        unsigned dxcc = 1 + (r >> 16) % 500;
        char call[16];
        std::snprintf(call, sizeof call, "%c%c%u%c%c%c", 'A' + (r >> 3) % 26, 'A' + (r >> 7) % 26,
                      (r >> 11) % 10, 'A' + (r >> 14) % 26, 'A' + (r >> 19) % 26,
                      'A' + (r >> 23) % 26);
        char dxccField[16] = "";
        if (!options || (r >> 28) % 10 != 0) {
            std::snprintf(dxccField, sizeof dxccField, "<DXCC:%u>%u ",
                          dxcc < 10    ? 1u
                          : dxcc < 100 ? 2u
                                       : 3u,
                          dxcc);
        }
        int length = std::snprintf(
            buffer, sizeof buffer,
            "<CALL:%zu>%s <QSO_DATE:8>2023%02u%02u <TIME_ON:6>1%05u <BAND:%zu>%s "
            "<FREQ:%zu>%s <MODE:%zu>%s <RST_SENT:3>599 <RST_RCVD:3>579 <GRIDSQUARE:4>JN%02u "
            "%s%s<CQZ:2>14 <ITUZ:2>27 <OPERATOR:5>Q1ZZZ <EOR>\r\n",
            std::strlen(call), call, 1 + (r >> 5) % 12, 1 + (r >> 9) % 28, (r >> 4) % 60000,
            std::strlen(kBands[band]), kBands[band], std::strlen(kFreqs[band]), kFreqs[band],
            std::strlen(kModes[mode]), kModes[mode], (r >> 6) % 100, dxccField,
            options ? OptionFields(r).c_str() : "");
        log.append(buffer, static_cast<size_t>(length));
    }
    return log;
}

// Entities by code, each with a two-letter prefix (AA, AB, ...) that places calls in it.
EntityTable SampleEntities() {
    std::vector<EntityRecord> records;
    for (int code = 1; code <= 450; ++code) {
        EntityRecord record;
        record.name = "Entity number " + std::to_string(code);
        record.primaryPrefix = {static_cast<char>('A' + (code - 1) / 26),
                                static_cast<char>('A' + (code - 1) % 26)};
        record.prefixList = "," + record.primaryPrefix + ",";
        record.adifCode = std::to_string(code);
        records.push_back(std::move(record));
    }
    return EntityTable(std::move(records));
}

// One folder per size and kind, kept for the whole program: the source log and the program
// folder.
struct Fixture {
    std::filesystem::path folder;
    std::filesystem::path source;
    size_t bytes = 0;
};

// The folders go when the program ends.
struct Fixtures : std::map<std::pair<size_t, SampleKind>, Fixture> {
    ~Fixtures() {
        for (auto& [key, fixture] : *this) {
            std::error_code error;
            std::filesystem::remove_all(fixture.folder, error);
        }
    }
};

const Fixture& FixtureFor(size_t count, SampleKind kind = SampleKind::Plain) {
    static Fixtures fixtures;
    auto found = fixtures.find({count, kind});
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
    std::string log = SampleLog(count, kind);
    std::ofstream(fixture.source, std::ios::binary).write(log.data(), log.size());
    fixture.bytes = log.size();
    return fixtures.emplace(std::make_pair(count, kind), fixture).first->second;
}

// Whole import runs of a sample into empty groups.
void RunImports(benchmark::State& state, SampleKind kind, const ImportOptions& options) {
    const Fixture& fixture = FixtureFor(static_cast<size_t>(state.range(0)), kind);
    EntityTable entities = SampleEntities();
    for (auto _ : state) {
        QsoGroups groups;
        ImportResult result =
            RunAdifImport(fixture.folder, fixture.source.string(), groups, entities, {}, options);
        if (result.outcome != ImportOutcome::Completed) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(result.added);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportRun(benchmark::State& state) {
    RunImports(state, SampleKind::Plain, {});
}
BENCHMARK(BM_ImportRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The four options on, over a sample whose records give each of them work.
void BM_ImportRunWithOptions(benchmark::State& state) {
    RunImports(state, SampleKind::Options, {true, true, true, true});
}
BENCHMARK(BM_ImportRunWithOptions)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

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
    if ((argc == 4 || (argc == 5 && std::strcmp(argv[4], "options") == 0)) &&
        std::strcmp(argv[1], "--write-sample") == 0) {
        std::string log = SampleLog(std::strtoul(argv[3], nullptr, 10),
                                    argc == 5 ? SampleKind::Options : SampleKind::Plain);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(log.data(), static_cast<std::streamsize>(log.size()));
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
