// The country data as a user may have replaced it: a fuzzed cty.dat and dxcc_adif.tnv,
// loaded from the program folder, and a fuzzed call looked up in the table they give.
// Input: cty.dat text, NUL, dxcc_adif.tnv text, NUL, the call.
#include <cstdint>
#include <string>

#include "entities/callsign_lookup.h"
#include "entities/entity_load.h"
#include "entities/entity_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [cty, rest] = fuzz::SplitAtNul(input);
    auto [dxccAdif, call] = fuzz::SplitAtNul(rest);
    fuzz::WriteFile(kCtyFileName, cty);
    fuzz::WriteFile(kDxccAdifFileName, dxccAdif);

    EntityLoadResult loaded = LoadEntityTable(fuzz::Folder());
    QUILLMARK_FUZZ_CHECK(loaded.Succeeded());
    const EntityTable& table = loaded.table;
    QUILLMARK_FUZZ_CHECK(table.Count() <= kEntityCapacity);
    QUILLMARK_FUZZ_CHECK(!loaded.countryList.empty() && loaded.countryList[0] == kUnknownEntity);

    // The lookup answers with an item of the list, and the same item for the same call.
    std::string upper(call.substr(0, 64));
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    CountrySelection chosen = FindEntityByCall(table, loaded.countryList, upper);
    QUILLMARK_FUZZ_CHECK(chosen.index < loaded.countryList.size());
    QUILLMARK_FUZZ_CHECK(loaded.countryList[chosen.index] == chosen.item);
    if (const EntityRecord* record = FindEntityRecordByCall(table, upper)) {
        QUILLMARK_FUZZ_CHECK(record >= &*table.begin() && record < &*table.begin() + table.Count());
    }

    // Every record is found again by its own keys, the first holder of each key winning.
    for (size_t number = 1; number <= table.Count(); ++number) {
        const EntityRecord& record = table.Record(number);
        if (!record.adifCode.empty()) {
            const EntityRecord* byCode = table.FindByAdifCode(record.adifCode);
            // A contest-only part gives way to the entity it belongs to, whose name it took.
            QUILLMARK_FUZZ_CHECK(
                byCode != nullptr &&
                (record.contestOnly ? byCode->name == record.name : byCode <= &record));
        }
        if (!record.primaryPrefix.empty()) {
            size_t found = table.FindNumberByPrimaryPrefix(record.primaryPrefix);
            QUILLMARK_FUZZ_CHECK(found >= 1 && found <= number);
        }
    }
    SelectCountry(loaded.countryList, chosen.item);
    return 0;
}
