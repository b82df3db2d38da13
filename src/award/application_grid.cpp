#include "award/application_grid.h"

#include "award/entity_status.h"

namespace quillmark {

AwardGrid ApplicationGrid(const QsoGroup& single, const QsoGroup& multiple,
                          const CheckReferences& references) {
    return BuildAwardGrid(
        single, multiple, ClaimingRows(CheckSheetErrors(single, multiple, references)),
        references.countries, references.today, EntityStatus(references.entities));
}

}  // namespace quillmark
