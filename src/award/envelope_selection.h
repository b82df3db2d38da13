#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "award/award_grid.h"
#include "award/award_slots.h"
#include "award/granted_credits.h"
#include "award/sheet_check.h"
#include "core/qso_group.h"

namespace quillmark {

// The envelope: of the single-QSO cards, the fewest that still bring every new credit. Within
// one entity every QSO joins at most one mode slot and one band slot, so the fewest QSOs
// covering the needed slots is a minimum edge cover, found exactly through a maximum matching.

/// The credit slots one sheet row claims: its entity in capitals and its columns that an award
/// is given for. A row with a check error claims none.
struct RowClaim {
    std::string entity;
    QsoColumns columns;
};

/// The claims of both groups, each in its sheet order.
struct SheetClaims {
    std::vector<RowClaim> single;
    std::vector<RowClaim> multiple;
};

/// The claims of the rows of both groups, by the check's rule: a row whose error takes every
/// slot claims nothing, and a mode award's start date takes only that award's slot.
SheetClaims ClaimsOfSheets(const QsoGroup& single, const QsoGroup& multiple,
                           const SheetCheck& check);

/// The single-group rows (0-based indexes, ascending) to keep and to set aside.
struct EnvelopeSelection {
    std::vector<size_t> kept;
    std::vector<size_t> setAside;
};

/// The fewest single-group rows that claim every slot the single group claims that is neither
/// granted nor claimed by the multiple group. Of the selections of that size it gives the one
/// whose kept rows, in sheet order, come earliest at the first place where two selections
/// differ; so among equal QSOs the first row is kept.
EnvelopeSelection SelectEnvelope(const SheetClaims& claims, const GrantedCredits& granted);

/// The new credits (claimed, not granted, an award given) that the listed single-group rows
/// and every multiple-group row bring together.
NewCredits NewCreditsOf(const SheetClaims& claims, const std::vector<size_t>& singleRows,
                        const GrantedCredits& granted);

/// Every index 0..count-1, for the new credits of the whole single group.
std::vector<size_t> AllRows(size_t count);

}  // namespace quillmark
