#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/ascii.h"
#include "core/calendar_date.h"
#include "entities/entity_table.h"

namespace quillmark {

// The rules that judge one QSO line on its own. Each gives the finding's text, or nothing
// when the line passes.

// A line's two-digit year is widened against `today` (FullYearOf).

/// Errors: a date that is no calendar date or lies after today.
std::optional<std::string> DateError(std::string_view line, const CalendarDate& today);
/// Errors: a QSO before 1945-11-15, when no QSO counts, or outside the days its entity counts
/// (naming them); nothing when the date is no calendar date or the entity's dates are unknown.
std::optional<std::string> EntityDateError(std::string_view line, const EntityTable& entities,
                                           const CalendarDate& today);
/// Errors: a CW QSO before 1975-01-01 or a satellite QSO before 1965-03-01, as to that award.
/// Such a QSO still counts for its other slots.
std::optional<std::string> ModeAwardDateError(std::string_view line, const CalendarDate& today);
/// Errors: a band that counts for no DXCC award (any band outside the DXCC bands and 60 m).
std::optional<std::string> BandError(std::string_view line);
/// The Country list's items, "?????" left out, searched without regard to case.
using CountryNames = std::unordered_set<std::string, AsciiCaseHash, AsciiCaseEqual>;

/// Errors: no entity ("?????" or empty), or a country the Country list does not hold.
std::optional<std::string> EntityError(std::string_view line, const CountryNames& countryNames);
/// Errors: a ship's or an aircraft's call (/MM, /AM), which counts for no entity whatever
/// country the line holds.
std::optional<std::string> ShipOrAircraftError(std::string_view line);
/// Errors: an empty call or one with characters a callsign cannot hold. `whose` names the
/// call in the text ("the call", "the applicant's callsign").
std::optional<std::string> CallError(std::string_view call, std::string_view whose);

/// Warnings: a QSO whose band or mode counts for some awards only (a satellite QSO, 60 m,
/// 70 cm, a mode without a mode award), naming those it counts for. Only for a line whose band
/// counts.
std::optional<std::string> PartialCreditWarning(std::string_view line);

/// Warnings: the call looks up as another entity than the line's country (a portable call,
/// say). A QSO dated after cty.dat's version adds that a newer country file may know the call.
std::optional<std::string> LookupWarning(std::string_view line, const EntityTable& entities,
                                         const CalendarDate& today);

/// The Country list's items, for EntityError.
CountryNames CountryNamesOf(const CountryList& countries);

}  // namespace quillmark
