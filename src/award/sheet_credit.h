#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "award/award_slots.h"

namespace quillmark {

/// The slots a QSO line claims besides its entity: its mode and band columns, less a CW or
/// satellite slot of a QSO made before that award began (its year widened against `today`).
QsoColumns CreditColumnsOfLine(std::string_view line, const CalendarDate& today);

/// Takes the rows that count, in sheet order, and tells which of them add no credit: a row
/// whose entity is already claimed, in Mixed, in its mode and on its band, by earlier rows.
class CreditTally {
  public:
    explicit CreditTally(const CalendarDate& today) : today_(today) {}

    /// Claims the row's slots; gives the note of a row that adds no credit, naming the row
    /// that claimed each slot first. The entity is compared without regard to case.
    std::optional<std::string> Claim(size_t row, std::string_view line);

    /// Entities per column: Mixed, each mode, each band.
    const ColumnCounts& Entities() const { return entities_; }
    size_t NoCreditRows() const { return noCredit_; }

  private:
    CalendarDate today_;
    FirstClaims claims_;
    ColumnCounts entities_{};
    size_t noCredit_ = 0;
};

}  // namespace quillmark
