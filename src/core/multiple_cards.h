#pragma once

#include <cstddef>
#include <vector>

#include "core/qso_group.h"

namespace quillmark {

// The multiple-QSO list holds the cards that confirm several QSOs, as the applicant arranged
// them: the QSOs of one card stand together. So consecutive lines with the same call (letter
// case aside) are taken as one card, and a card's QSOs of another call start the next one.

/// The card (numbered from 1) of each line of the multiple-QSO list, in its order.
std::vector<size_t> MultipleListCards(const QsoGroup& multiple);

}  // namespace quillmark
