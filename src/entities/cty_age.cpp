#include "entities/cty_age.h"

namespace quillmark {

namespace {

std::string AgeText(int months) {
    if (months < 24) {
        return std::to_string(months) + " months";
    }
    return std::to_string(months / 12) + " years";
}

}  // namespace

int WholeMonthsBetween(const CalendarDate& from, const CalendarDate& to) {
    const int months =
        (to.year - from.year) * 12 + (to.month - from.month) - (to.day < from.day ? 1 : 0);
    return months > 0 ? months : 0;
}

std::optional<std::string> CtyAgeAdvice(const std::optional<CalendarDate>& version,
                                        const CalendarDate& today) {
    if (!version) {
        return std::nullopt;
    }
    const int months = WholeMonthsBetween(*version, today);
    if (months < kCtyOldAfterMonths) {
        return std::nullopt;
    }
    // New licences and DXpeditions come after the file: an old one places their calls wrongly.
    return "cty.dat is " + AgeText(months) + " old (version " + DateText(*version) +
           "): calls given out since may look up wrongly. Put a newer cty.dat "
           "(www.country-files.com) in the program folder, in place of the old file or of its "
           "link: your copy takes precedence";
}

}  // namespace quillmark
