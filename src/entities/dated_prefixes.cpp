#include "entities/dated_prefixes.h"

#include <algorithm>

#include "core/ascii.h"
#include "entities/dxcc_tables.h"

namespace quillmark {

DatedPrefixes::DatedPrefixes(const std::vector<DxccEntity>& entities) {
    days_.reserve(entities.size());
    for (std::uint32_t i = 0; i < entities.size(); ++i) {
        const DxccEntity& entity = entities[i];
        days_.push_back({DateOfText(entity.validFrom), DateOfText(entity.validTo), entity.deleted});
        std::string_view rest = entity.prefixes;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view prefix = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            // "R1/M" and the like name a part of a prefix no call begins with.
            if (prefix.empty() || prefix.find('/') != std::string_view::npos) {
                continue;
            }
            byPrefix_[std::string(prefix)].push_back(i);
            longest_ = std::max(longest_, prefix.size());
        }
    }
}

std::vector<std::uint32_t> DatedPrefixes::HoldersOn(std::string_view prefix,
                                                    const CalendarDate& date) const {
    std::vector<std::uint32_t> holders;
    const auto found = byPrefix_.find(prefix);
    if (found != byPrefix_.end()) {
        for (std::uint32_t entity : found->second) {
            if (days_[entity].Hold(date) &&
                std::find(holders.begin(), holders.end(), entity) == holders.end()) {
                holders.push_back(entity);
            }
        }
    }
    return holders;
}

DatedAnswer DatedPrefixes::Lookup(std::string_view call, const CalendarDate& date,
                                  const std::vector<DxccEntity>& entities) const {
    DatedAnswer answer;
    if (entities.size() != days_.size()) {
        return answer;
    }
    std::string_view prefix;
    std::vector<std::uint32_t> holders;
    for (std::size_t length = std::min(call.size(), longest_); length > 0 && holders.empty();
         --length) {
        prefix = call.substr(0, length);
        holders = HoldersOn(prefix, date);
    }
    std::vector<std::uint32_t> deleted;
    std::copy_if(holders.begin(), holders.end(), std::back_inserter(deleted),
                 [this](std::uint32_t entity) { return days_[entity].deleted; });
    if (deleted.empty()) {
        return answer;  // current entities only: the country file decides
    }
    for (std::uint32_t entity : deleted) {
        answer.candidates.push_back(&entities[entity]);
    }
    if (deleted.size() > 1) {
        return answer;
    }
    // A deleted entity's prefix that is a current entity's prefix and a digit is a call area of
    // that entity too.
    if (prefix.size() >= 2 && IsAsciiDigit(prefix.back())) {
        bool callArea = false;
        for (std::uint32_t entity : HoldersOn(prefix.substr(0, prefix.size() - 1), date)) {
            if (!days_[entity].deleted) {
                answer.candidates.push_back(&entities[entity]);
                callArea = true;
            }
        }
        if (callArea) {
            return answer;
        }
    }
    answer.settled = answer.candidates.front();
    return answer;
}

}  // namespace quillmark
