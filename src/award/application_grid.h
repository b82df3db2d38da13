#pragma once

#include "award/award_grid.h"
#include "award/sheet_check.h"
#include "core/qso_group.h"

namespace quillmark {

/// The award grid of the two lists as they stand: only the rows the check lets claim count,
/// and the deleted entities of the references' table go last, counted all-time only.
AwardGrid ApplicationGrid(const QsoGroup& single, const QsoGroup& multiple,
                          const CheckReferences& references);

}  // namespace quillmark
