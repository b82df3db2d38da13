#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/qso_group.h"
#include "storage/settings.h"

namespace quillmark {

/// What the envelope holds and costs, as far as the lists tell it.
struct EnvelopeCost {
    size_t singleRows = 0;  // one card each
    size_t multipleRows = 0;
    size_t multipleCards = 0;  // the multiple list's cards: consecutive rows of one call share one
    size_t qsos160 = 0;        // rows on 160M, whose cards need a checker with 160 m DXCC
    FeeTable fees;

    bool operator==(const EnvelopeCost&) const = default;
};

/// Counts the rows of both groups and keeps the fee table beside them.
EnvelopeCost EnvelopeCostOf(const QsoGroup& single, const QsoGroup& multiple, const FeeTable& fees);

/// The fee, in hundredths, of an application with `qsos` QSOs: the fee plus each QSO beyond
/// those included at the further fee; nothing unless all three values of the table are set.
std::optional<std::int64_t> ApplicationFee(const FeeTable& fees, size_t qsos);

/// The summary's lines about the envelope: the cards and how they are counted, the 160M QSOs and
/// the fee (or where to set the fee table).
std::vector<std::string> EnvelopeCostLines(const EnvelopeCost& cost);

}  // namespace quillmark
