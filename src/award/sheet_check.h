#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "award/award_slots.h"
#include "award/envelope_cost.h"
#include "award/granted_credits.h"
#include "core/calendar_date.h"
#include "core/qso_group.h"
#include "entities/entity_table.h"

namespace quillmark {

class PendingSlots;

// The check of the record sheets before they go out: what a card checker would reject, what
// the desk would question, and which QSOs add no credit. An aid, not the desk's decision.

enum class FindingLevel { Error, Warning, Note };

/// "error", "warning", "note".
std::string_view LevelName(FindingLevel level);

/// One finding about one row. Rows are numbered as the sheets number them: the single group
/// first, then the multiple group, from 1. Row 0 stands for the sheets as a whole.
struct Finding {
    size_t row = 0;
    FindingLevel level = FindingLevel::Error;
    std::string text;
};

struct CheckSummary {
    size_t qsos = 0;
    size_t pages = 0;     // 25 rows a page; none without rows
    size_t entities = 0;  // distinct entities of the rows without errors
    std::array<size_t, kAwardModes.size()> entitiesByMode{};
    std::array<size_t, kBandAwardCount> entitiesByBand{};  // 160M to 2M
    size_t noCredit = 0;                                   // rows without errors that add no credit
    size_t errors = 0;
    size_t warnings = 0;
    size_t notes = 0;
    size_t lookupWarnings = 0;                // the "looks up as" warnings
    size_t lookupCalls = 0;                   // the distinct calls among them
    std::optional<CalendarDate> ctyVersion;   // cty.dat's version date, when it has one
    std::optional<std::string> ctyAgeAdvice;  // when cty.dat is old: its age and what to do
    EnvelopeCost cost;
};

struct SheetCheck {
    std::vector<Finding> findings;  // the sheets' own findings first, then in row order
    CheckSummary summary;
    std::vector<bool> claiming;  // per row in sheet order: no error takes its every slot
    CalendarDate today;          // the day the rows were judged on, which widens their years
};

/// What the check needs besides the groups.
struct CheckReferences {
    const EntityTable& entities;
    const CountryList& countries;
    CalendarDate today;  // a date after it lies in the future
    /// The applicant's callsign the sheets will carry, checked when given.
    std::optional<std::string> applicantCall;
    /// The credits already granted: a QSO whose every slot is among them brings nothing new.
    const GrantedCredits* granted = nullptr;
    /// The slots pending in applications sent: the note counts them as granted ones, naming
    /// the application.
    const PendingSlots* pending = nullptr;
    /// The user's fee table, for what the envelope costs; none reads as an empty table.
    const FeeTable* fees = nullptr;
};

/// Checks every row of both groups; reads the groups only. A row with an error claims no
/// credit and gets no note.
SheetCheck CheckSheets(const QsoGroup& single, const QsoGroup& multiple,
                       const CheckReferences& references);

/// Receives each finding as the check makes it, in the order CheckSheets lists them.
using FindingSink = std::function<void(Finding&& finding)>;

/// CheckSheets with each finding handed to `sink` instead of kept (`findings` stays empty): a
/// report over millions of lines need not hold its findings.
SheetCheck CheckSheetsInto(const QsoGroup& single, const QsoGroup& multiple,
                           const CheckReferences& references, const FindingSink& sink);

/// The check's errors alone, with `claiming` and `today` as
/// CheckSheets gives them, but no warning, no note and no summary: what the award grid, the
/// envelope and the applications' claims need, at a fraction of the whole check's cost.
SheetCheck CheckSheetErrors(const QsoGroup& single, const QsoGroup& multiple,
                            const CheckReferences& references);

/// For each of the check's rows (sheet order), whether it may claim award slots: the check
/// found no error that takes them all (a mode award's start date takes only that award's
/// slot). The award progress counts only these, so it never counts what the check rejects.
std::vector<bool> ClaimingRows(const SheetCheck& check);

}  // namespace quillmark
