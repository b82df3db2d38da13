// The table of award steps as anyone may have edited it: any bytes give the awards or one short
// message, and every next step read from it lies above the count it was asked for.
#include <cstdint>
#include <string>

#include "award/award_standings.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    AwardRules rules;
    try {
        rules = ParseAwardRules(std::string_view(reinterpret_cast<const char*>(data), size), "t");
    } catch (const AwardTableError& error) {
        QUILLMARK_FUZZ_CHECK(std::string_view(error.what()).size() < 200);
        return 0;
    }
    for (const AwardRule& rule : rules) {
        for (size_t count : {size_t{0}, size_t{99}, size_t{100}, size_t{340}, size_t{999999}}) {
            const auto next = NextStep(rule.steps, count, 340);
            QUILLMARK_FUZZ_CHECK(!next || *next > count);
        }
    }
    const GrantedCredits none;
    const AwardGrid empty;
    const auto standings = AwardStandings({none, none, empty}, rules, EntityStatus());
    QUILLMARK_FUZZ_CHECK(standings.size() == rules.size());
    return 0;
}
