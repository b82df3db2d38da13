#include "award/envelope_cost.h"

#include "core/ascii.h"
#include "core/multiple_cards.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

size_t Count160(const QsoGroup& group) {
    size_t count = 0;
    group.ForEach([&count](std::string_view line) {
        count += EqualIgnoringAsciiCase(BandOf(line), "160M") ? 1 : 0;
    });
    return count;
}

// "12.50": hundredths as the user wrote the amount, always with two decimals.
std::string AmountText(std::int64_t hundredths) {
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() == 1 ? "0" : "") + cents;
}

std::string FeeLine(const FeeTable& fees, size_t qsos) {
    const std::optional<std::int64_t> total = ApplicationFee(fees, qsos);
    if (!total) {
        return "Fee: not known; set \"" + std::string(kFeeKey) + "\", \"" +
               std::string(kQsosIncludedKey) + "\" and \"" + std::string(kFurtherQsoFeeKey) +
               "\" under [" + std::string(kFeeSection) + "] in " + kSettingsFile;
    }
    const size_t further = qsos > *fees.qsosIncluded ? qsos - *fees.qsosIncluded : 0;
    return "Fee: " + AmountText(*total) + " (" + AmountText(*fees.fee) + " for up to " +
           std::to_string(*fees.qsosIncluded) + " QSOs, " + std::to_string(further) +
           " further QSOs at " + AmountText(*fees.furtherQsoFee) + ")";
}

}  // namespace

EnvelopeCost EnvelopeCostOf(const QsoGroup& single, const QsoGroup& multiple,
                            const FeeTable& fees) {
    return {.singleRows = single.size(),
            .multipleRows = multiple.size(),
            .multipleCards = multiple.empty() ? 0 : MultipleListCards(multiple).back(),
            .qsos160 = Count160(single) + Count160(multiple),
            .fees = fees};
}

std::optional<std::int64_t> ApplicationFee(const FeeTable& fees, size_t qsos) {
    if (!fees.fee || !fees.qsosIncluded || !fees.furtherQsoFee) {
        return std::nullopt;
    }
    const size_t further = qsos > *fees.qsosIncluded ? qsos - *fees.qsosIncluded : 0;
    return *fees.fee + static_cast<std::int64_t>(further) * *fees.furtherQsoFee;
}

std::vector<std::string> EnvelopeCostLines(const EnvelopeCost& cost) {
    std::string line160 = "QSOs on 160M: " + std::to_string(cost.qsos160);
    if (cost.qsos160 > 0) {
        line160 += " (their cards go to a card checker who holds 160 m DXCC, or to the DXCC desk)";
    }
    return {
        "Cards: " + std::to_string(cost.singleRows + cost.multipleCards) +
            ": one per single-QSO row (" + std::to_string(cost.singleRows) + ") and " +
            std::to_string(cost.multipleCards) + " for the " + std::to_string(cost.multipleRows) +
            " multiple-QSO rows, where consecutive rows with the same call share a card",
        line160,
        FeeLine(cost.fees, cost.singleRows + cost.multipleRows),
    };
}

}  // namespace quillmark
