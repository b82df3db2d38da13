#include "entities/callsign_lookup.h"

namespace quillmark {

CountrySelection SelectCountry(const CountryList&, std::string_view) {
    return {0, kUnknownEntity};
}
const EntityRecord* FindByPrefixList(const EntityTable&, std::string_view) {
    return nullptr;
}
const EntityRecord* FindByPrimaryPrefix(const EntityTable&, std::string_view) {
    return nullptr;
}
const EntityRecord* FindEntityRecordByCall(const EntityTable&, std::string_view) {
    return nullptr;
}
CountrySelection FindEntityByCall(const EntityTable&, const CountryList&, std::string_view) {
    return {0, kUnknownEntity};
}

}  // namespace quillmark
