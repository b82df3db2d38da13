#pragma once

#include <QString>

#include "award/award_grid.h"
#include "award/granted_credits.h"
#include "award/pending_slots.h"

/// The grid as a printable document: a table with the slots coloured as on the screen, the
/// legend and the summary.
QString AwardProgressHtml(const quillmark::AwardGrid& grid,
                          const quillmark::GrantedCredits& granted,
                          const quillmark::PendingSlots* pending = nullptr);

/// The legend of the slot colours as a table of swatches; the map's adds the needed entities.
QString SlotLegendHtml(bool withNeeded);
