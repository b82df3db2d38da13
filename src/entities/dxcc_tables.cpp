#include "entities/dxcc_tables.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/ascii.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

// Columns first to last of a fixed-column row, counted from 1 and trimmed; columns beyond
// the row's end read as empty.
std::string_view TrimmedColumns(std::string_view row, std::size_t first, std::size_t last) {
    return TrimBlanks(Columns(row, first, last));
}

// Collation key of one byte for the Country list: marks and blanks, then digits, then letters
// without regard to case, then the bytes above ASCII.
int CollationKey(unsigned char c) {
    if (c >= 0x80) {
        return 0x400 + c;
    }
    if (IsAsciiDigit(static_cast<char>(c))) {
        return 0x200 + c;
    }
    const char upper = AsciiUpper(static_cast<char>(c));
    if (upper >= 'A' && upper <= 'Z') {
        return 0x300 + upper;
    }
    return 0x100 + c;
}

bool CountryLess(const std::string& left, const std::string& right) {
    // "?????" heads the list whatever the names hold, so selecting item 0 means "unknown".
    if (left == kUnknownEntity || right == kUnknownEntity) {
        return left == kUnknownEntity && right != kUnknownEntity;
    }
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) {
                                            return CollationKey(static_cast<unsigned char>(a)) <
                                                   CollationKey(static_cast<unsigned char>(b));
                                        });
}

// A contest-only entity takes the name and code of the DXCC entity it is part of, so its calls
// count for that entity; the Country list keeps that entity's one item.
void JoinContestEntities(std::vector<EntityRecord>& records,
                         const std::vector<std::pair<std::size_t, std::string>>& partOf) {
    for (const auto& part : partOf) {
        const std::size_t index = part.first;
        const std::string& code = part.second;
        if (!records[index].adifCode.empty()) {
            continue;  // an entity a row of its own names is no part of another
        }
        const auto whole = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record.adifCode == code && !record.contestOnly;
        });
        if (!code.empty() && whole != records.end()) {
            records[index].name = whole->name;
            records[index].adifCode = code;
            records[index].contestOnly = true;
        }
    }
}

}  // namespace

std::vector<DxccEntity> ReadDxccEntitiesText(std::string_view text) {
    std::vector<DxccEntity> entities;
    // A row a line: sized once, as a new process pays for every page the growing would touch.
    entities.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ForEachLine(text, [&entities](std::string_view row) {
        const auto columns = [row](std::size_t first, std::size_t last) {
            return TrimmedColumns(row, first, last);
        };
        if (columns(1, 3).empty()) {
            return;
        }
        entities.push_back({std::string(columns(1, 3)), std::string(columns(29, 52)),
                            columns(5, 5) == "D", std::string(columns(7, 16)),
                            std::string(columns(18, 27)),
                            std::string(columns(54, std::max<std::size_t>(row.size(), 54)))});
    });
    return entities;
}

void SortCountryList(CountryList& list) {
    std::stable_sort(list.begin(), list.end(), CountryLess);
}

CountryList ApplyDxccAdifText(std::vector<EntityRecord>& records, std::string_view text) {
    std::unordered_map<std::string, std::size_t> byPrefix;  // exact primaryPrefix -> first index
    for (std::size_t index = 0; index < records.size(); ++index) {
        byPrefix.emplace(records[index].primaryPrefix, index);
    }
    CountryList countryList;
    std::vector<std::pair<std::size_t, std::string>> partOf;  // contest entity -> ADIF code
    ForEachLine(text, [&](std::string_view row) {
        const auto columns = [row](std::size_t first, std::size_t last) {
            return TrimmedColumns(row, first, last);
        };
        // A row without a prefix names no entity, even one whose cty.dat prefix is empty.
        const std::string key(columns(7, 11));
        if (key.empty()) {
            return;
        }
        if (key.front() == kContestEntityMark) {
            if (const auto found = byPrefix.find(key.substr(1)); found != byPrefix.end()) {
                partOf.emplace_back(found->second, std::string(columns(1, 3)));
            }
            return;
        }
        const auto found = byPrefix.find(key);
        if (found == byPrefix.end()) {
            return;
        }
        EntityRecord& record = records[found->second];
        record.name = std::string(columns(13, 36));
        record.adifCode = std::string(columns(1, 3));
        countryList.push_back(record.name);
    });
    JoinContestEntities(records, partOf);
    countryList.push_back(kUnknownEntity);
    SortCountryList(countryList);
    return countryList;
}

}  // namespace quillmark
