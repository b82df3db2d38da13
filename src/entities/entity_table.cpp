#include "entities/entity_table.h"

namespace quillmark {

std::string MissingCtyMessage() {
    return "No CTY.DAT file. This file must be located \n in the same folder as QUILLMARK.EXE file "
           "!";
}

std::string MissingDxccAdifMessage() {
    return "File dxcc_adif.tnv not exists. File must be in the exe file directory.";
}

std::string EntitiesLeftOutMessage(std::size_t leftOut) {
    return "CTY.DAT lists more than " + std::to_string(kEntityCapacity) + " entities; " +
           std::to_string(leftOut) + " of them were left out.";
}

EntityTable::EntityTable(std::vector<EntityRecord> records) : records_(std::move(records)) {}

std::size_t EntityTable::FindNumberByPrefixKey(std::string_view) const {
    return 0;
}
std::size_t EntityTable::FindNumberByPrimaryPrefix(std::string_view) const {
    return 0;
}
const EntityRecord* EntityTable::FindByAdifCode(std::string_view) const {
    return nullptr;
}
void SortCountryList(CountryList&) {}
CtyReadResult ReadCtyText(std::string_view) {
    return {};
}
CountryList ApplyDxccAdifText(std::vector<EntityRecord>&, std::string_view) {
    return {kUnknownEntity};
}
std::string RemoveZoneOverrides(std::string text) {
    return text;
}

EntityLoadResult LoadEntityTable(const std::filesystem::path&) {
    EntityLoadResult result;
    result.countryList = {kUnknownEntity};
    return result;
}

}  // namespace quillmark
