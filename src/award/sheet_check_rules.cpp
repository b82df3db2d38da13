#include "award/sheet_check_rules.h"

#include <algorithm>

#include "award/award_slots.h"
#include "core/ascii.h"
#include "core/qso_line.h"
#include "entities/callsign_lookup.h"

namespace quillmark {

namespace {

bool IsCallsignCharacter(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '/';
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

constexpr CalendarDate kAwardStart{1945, 11, 15};

// A deleted and a current entity may share a name (Comoros, Palestine, West Malaysia): the line
// names either.
bool AnEntityOfTheNameCounts(const EntityTable& entities, std::string_view name,
                             const CalendarDate& date) {
    return std::any_of(entities.DxccEntities().begin(), entities.DxccEntities().end(),
                       [&](const DxccEntity& entity) {
                           if (!EqualIgnoringAsciiCase(entity.name, name)) {
                               return false;
                           }
                           const auto from = DateOfText(entity.validFrom);
                           const auto to = DateOfText(entity.validTo);
                           return (!from || date >= *from) && (!to || date <= *to);
                       });
}

std::optional<CalendarDate> QsoDate(std::string_view line, const CalendarDate& today) {
    const auto date = DateOfFields(YearOf(line), MonthOf(line), DayOf(line), today);
    return date && IsCalendarDate(*date) ? date : std::nullopt;
}

}  // namespace

std::optional<std::string> LookupWarning(std::string_view line, const EntityTable& entities,
                                         const CalendarDate& today) {
    const std::string call = AsciiUpper(CallOf(line));
    const std::string_view entity = EntityOf(line);
    const auto date = QsoDate(line, today);
    // On its date the call may stand for a deleted entity: the country may be that one, or,
    // where the DXCC list cannot tell, any it names.
    const DatedAnswer dated = date ? DatedLookupOfCall(entities, call, *date) : DatedAnswer{};
    for (const DxccEntity* candidate : dated.candidates) {
        if (EqualIgnoringAsciiCase(candidate->name, TrimBlanks(entity))) {
            return std::nullopt;
        }
    }
    const EntityRecord* record = date ? FindEntityRecordByCallOn(entities, call, dated)
                                      : FindEntityRecordByCall(entities, call);
    if (record == nullptr || EqualIgnoringAsciiCase(record->name, entity)) {
        return std::nullopt;
    }
    std::string text = "the country is " + Quoted(entity) + " but the call " + call +
                       " looks up as " + Quoted(record->name) + ": check the card";
    // DXpeditions and new licences come after the country file was made.
    const auto& version = entities.CtyVersion();
    if (version && date && *date > *version) {
        text += " (the QSO is newer than cty.dat of " + DateText(*version) +
                ": a newer country file may know the call)";
    }
    return text;
}

std::optional<std::string> EntityDateError(std::string_view line, const EntityTable& entities,
                                           const CalendarDate& today) {
    const auto date = QsoDate(line, today);
    if (!date) {
        return std::nullopt;
    }
    if (*date < kAwardStart) {
        return "the date " + DateText(*date) + " lies before " + DateText(kAwardStart) +
               ", when QSOs began to count for DXCC";
    }
    const DxccEntity* entity = entities.FindDxccEntityByName(TrimBlanks(EntityOf(line)));
    if (entity == nullptr) {
        return std::nullopt;
    }
    const auto from = DateOfText(entity->validFrom);
    const auto to = DateOfText(entity->validTo);
    if (((from && *date < *from) || (to && *date > *to)) &&
        !AnEntityOfTheNameCounts(entities, entity->name, *date)) {
        const std::string span = from && to ? "from " + DateText(*from) + " to " + DateText(*to)
                                 : from     ? "from " + DateText(*from)
                                            : "until " + DateText(*to);
        return "the date " + DateText(*date) + " lies outside the days " +
               Quoted(TrimBlanks(EntityOf(line))) + " counts for DXCC (" + span + ")";
    }
    return std::nullopt;
}

std::optional<std::string> ModeAwardDateError(std::string_view line, const CalendarDate& today) {
    const auto column = ModeColumn(ModeOf(line));
    const auto start = column ? ModeAwardStart(*column) : std::nullopt;
    if (!start) {
        return std::nullopt;  // most QSOs: their date need not be read
    }
    const auto date = QsoDate(line, today);
    if (!date || *date >= *start) {
        return std::nullopt;
    }
    return "the date " + DateText(*date) + " lies before " + DateText(*start) + ", when the " +
           std::string(AwardColumnName(*column)) + " award began: this QSO claims no slot of it";
}

std::optional<std::string> DateError(std::string_view line, const CalendarDate& today) {
    const auto date = DateOfFields(YearOf(line), MonthOf(line), DayOf(line), today);
    if (!date) {
        return "the date " +
               Quoted(std::string(YearOf(line)) + "-" + std::string(MonthOf(line)) + "-" +
                      std::string(DayOf(line))) +
               " (YY-MM-DD) is not a calendar date";
    }
    if (!IsCalendarDate(*date)) {
        return "the date " + DateText(*date) + " is not a calendar date";
    }
    if (*date > today) {
        return "the date " + DateText(*date) + " lies in the future (today is " + DateText(today) +
               ")";
    }
    return std::nullopt;
}

std::optional<std::string> BandError(std::string_view line) {
    const std::string_view band = BandOf(line);
    if (CountsForDxcc(band)) {
        return std::nullopt;
    }
    return "the band " + Quoted(band) + " counts for no DXCC award (160M to 2M, 60M and 70CM do)";
}

std::optional<std::string> EntityError(std::string_view line, const CountryNames& countryNames) {
    const std::string_view entity = EntityOf(line);
    if (entity.empty()) {
        return std::string("no entity: the country is empty");
    }
    if (entity == kUnknownEntity) {
        return "no entity: the country is " + Quoted(kUnknownEntity);
    }
    if (!countryNames.contains(entity)) {
        return "the country " + Quoted(entity) + " is not in the Country list";
    }
    return std::nullopt;
}

std::optional<std::string> ShipOrAircraftError(std::string_view line) {
    const std::string call = AsciiUpper(TrimBlanks(CallOf(line)));
    if (!CountsForNoEntity(call)) {
        return std::nullopt;
    }
    return "the call " + call +
           " is a ship's or an aircraft's (/MM, /AM): it counts for no DXCC entity";
}

std::optional<std::string> CallError(std::string_view call, std::string_view whose) {
    if (call.empty()) {
        return std::string(whose) + " is empty";
    }
    if (!std::all_of(call.begin(), call.end(), IsCallsignCharacter)) {
        return std::string(whose) + " " + Quoted(call) +
               " holds characters a callsign cannot hold (only letters, digits and \"/\")";
    }
    return std::nullopt;
}

std::optional<std::string> PartialCreditWarning(std::string_view line) {
    const std::string_view band = BandOf(line);
    const std::string_view mode = ModeOf(line);
    // The columns are named only in a warning: most QSOs get none.
    const auto counts = [&] { return ColumnNamesText(CreditColumnsOfQso(band, mode)); };
    if (EqualIgnoringAsciiCase(mode, "SAT")) {
        return "a satellite QSO counts for " + counts() +
               " only: for no band award and not for the Challenge";
    }
    if (IsSixtyMetres(band)) {
        return "60 m has no band award and does not count for the Challenge: this QSO counts "
               "for " +
               counts() + " only";
    }
    if (const auto column = BandColumn(band); column && !HasAward(*column)) {
        return "70 cm has no band award and does not count for the Challenge: this QSO counts "
               "for " +
               counts() + " only";
    }
    if (!ModeColumn(mode)) {
        return "the mode " + Quoted(mode) + " has no mode award: this QSO counts for " + counts() +
               " only";
    }
    return std::nullopt;
}

CountryNames CountryNamesOf(const CountryList& countries) {
    CountryNames names;
    for (const std::string& item : countries) {
        if (item != kUnknownEntity) {
            names.insert(item);
        }
    }
    return names;
}

}  // namespace quillmark
