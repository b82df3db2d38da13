#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "award/award_slots.h"
#include "award/entity_status.h"
#include "award/granted_credits.h"
#include "core/qso_group.h"
#include "entities/entity_table.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

class PendingSlots;

/// One entity the sheets claim, and how many of their QSOs claim each of its slots.
struct AwardGridRow {
    std::string entity;  // as the first QSO line of the entity names it
    ColumnCounts counts{};
    bool deleted = false;  // a deleted entity: all-time totals only
};

/// What a slot is for this application.
enum class SlotState {
    Neither,  // not claimed on the sheets, not granted
    Granted,  // already granted
    Pending,  // claimed by an application sent, not granted yet
    New,      // claimed on the sheets, neither granted nor pending
};

/// The award progress of an application: the entities the two lists claim against the columns.
struct AwardGrid {
    std::vector<AwardGridRow> rows;  // in the Country list's order, deleted entities last
    /// Per column, the entities with at least one QSO there: the all-time totals.
    ColumnCounts totals{};
    /// The same without the deleted entities.
    ColumnCounts currentTotals{};
    /// Entity-band slots of current entities on 160M to 6M with at least one QSO.
    size_t challenge = 0;
    /// Rows of deleted entities.
    size_t deletedEntities = 0;
    /// QSOs whose entity is unknown ("?????" or empty): they claim no slot.
    size_t unknownEntityQsos = 0;
    /// Other QSOs the check finds an error in (a date that is no date, an entity the Country
    /// list lacks, ...): they claim no slot either.
    size_t rejectedQsos = 0;
};

/// Counts the slots the rows claim; `claiming` tells for each row whether it may claim (see
/// ClaimingRows), so the grid counts only what the check accepts. Two-digit years are widened
/// against `today`, as the check widens them. `status` tells the deleted entities, which go
/// last and count in the all-time totals only.
AwardGrid BuildAwardGrid(const SheetRowList& rows, const std::vector<bool>& claiming,
                         const CountryList& countries, const CalendarDate& today,
                         const EntityStatus& status = {});

/// The same over the two lists' lines in sheet order, without making their sheet rows: the
/// grid of millions of QSOs needs no more memory than the lists.
AwardGrid BuildAwardGrid(const QsoGroup& single, const QsoGroup& multiple,
                         const std::vector<bool>& claiming, const CountryList& countries,
                         const CalendarDate& today, const EntityStatus& status = {});

/// The state of a grid row's slot: granted, pending (in `pending`, when given), new (claimed,
/// neither granted nor pending, and an award is given for it), or neither.
SlotState StateOf(const AwardGridRow& row, size_t column, const GrantedCredits& granted,
                  const PendingSlots* pending = nullptr);

/// How many new credits the application would bring, by kind of award.
struct NewCredits {
    size_t entities = 0;  // new Mixed slots
    size_t modes = 0;     // new CW, PHONE, RTTY and SAT slots
    size_t bands = 0;     // new slots of the band awards (70CM has none)
};
NewCredits CountNewCredits(const AwardGrid& grid, const GrantedCredits& granted,
                           const PendingSlots* pending = nullptr);

/// The row numbers (1-based, in sheet order) of the QSOs that claim an entity's slot.
std::vector<size_t> QsosOfSlot(const SheetRowList& rows, const std::vector<bool>& claiming,
                               const CalendarDate& today, std::string_view entity, size_t column);

}  // namespace quillmark
