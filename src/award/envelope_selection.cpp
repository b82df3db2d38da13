#include "award/envelope_selection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "award/sheet_credit.h"
#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

// The slots of one entity as bits: bit n is award column n.
using SlotMask = uint32_t;
static_assert(kAwardColumnCount <= 32);

constexpr SlotMask kMixedBit = SlotMask{1} << kMixedColumn;
constexpr SlotMask kModeBits = ((SlotMask{1} << kAwardModes.size()) - 1) << kFirstModeColumn;
constexpr SlotMask kBandBits = ((SlotMask{1} << kAwardBands.size()) - 1) << kFirstBandColumn;

SlotMask MaskOf(const QsoColumns& columns) {
    SlotMask mask = 0;
    for (size_t column : columns) {
        mask |= SlotMask{1} << column;
    }
    return mask;
}

// QSOs of one entity that claim the same needed slots are alike: only the first can be kept.
struct Kind {
    SlotMask slots = 0;
    size_t row = 0;  // the first single-group row of the kind
};

// A maximum matching of mode slots to band slots over the kinds that join a mode and a band,
// both among `open`; by augmenting paths, as there are at most four modes.
class ModeBandMatching {
  public:
    ModeBandMatching(const std::vector<Kind>& kinds, SlotMask open) {
        for (const Kind& kind : kinds) {
            const SlotMask joined = kind.slots & open;
            if ((joined & kModeBits) != 0 && (joined & kBandBits) != 0) {
                bandsOfMode_[std::countr_zero(joined & kModeBits) - kFirstModeColumn] |=
                    joined & kBandBits;
            }
        }
    }

    size_t Size() {
        size_t size = 0;
        for (size_t mode = 0; mode < kAwardModes.size(); ++mode) {
            SlotMask seen = 0;
            size += Augment(mode, seen) ? 1 : 0;
        }
        return size;
    }

  private:
    bool Augment(size_t mode, SlotMask& seen) {
        for (SlotMask bands = bandsOfMode_[mode] & ~seen; bands != 0; bands &= bands - 1) {
            const int band = std::countr_zero(bands);
            seen |= SlotMask{1} << band;
            int& holder = modeOfBand_[band];
            if (holder < 0 || Augment(static_cast<size_t>(holder), seen)) {
                holder = static_cast<int>(mode);
                return true;
            }
        }
        return false;
    }

    std::array<SlotMask, kAwardModes.size()> bandsOfMode_{};
    std::array<int, kAwardColumnCount> modeOfBand_ = [] {
        std::array<int, kAwardColumnCount> none;
        none.fill(-1);
        return none;
    }();
};

// The fewest QSOs of the kinds that claim every slot of `open`, each of which some kind claims.
// Mode and band slots need their count less the QSOs that claim two at once (Gallai's edge
// cover); any of those QSOs claims Mixed too, so Mixed alone needs one.
size_t MinimumCover(const std::vector<Kind>& kinds, SlotMask open) {
    const SlotMask modesAndBands = open & (kModeBits | kBandBits);
    if (modesAndBands == 0) {
        return (open & kMixedBit) != 0 ? 1 : 0;
    }
    return static_cast<size_t>(std::popcount(modesAndBands)) -
           ModeBandMatching(kinds, modesAndBands).Size();
}

// Keeps, kind by kind in row order, every kind that some smallest cover holding the kinds
// kept so far also holds: the earliest rows of the smallest covers.
void SelectOfEntity(std::vector<Kind>& kinds, SlotMask needed, std::vector<size_t>& kept) {
    std::sort(kinds.begin(), kinds.end(),
              [](const Kind& a, const Kind& b) { return a.row < b.row; });
    const size_t smallest = MinimumCover(kinds, needed);
    size_t taken = 0;
    SlotMask covered = 0;
    for (const Kind& kind : kinds) {
        if (taken == smallest) {
            break;
        }
        if ((kind.slots & ~covered) == 0) {
            continue;
        }
        const SlotMask after = covered | kind.slots;
        if (taken + 1 + MinimumCover(kinds, needed & ~after) == smallest) {
            kept.push_back(kind.row);
            covered = after;
            ++taken;
        }
    }
}

// The slots each entity's rows claim, entities in capitals.
std::unordered_map<std::string, SlotMask> SlotsByEntity(const std::vector<RowClaim>& rows) {
    std::unordered_map<std::string, SlotMask> slots;
    for (const RowClaim& row : rows) {
        if (row.columns.count > 0) {
            slots[row.entity] |= MaskOf(row.columns);
        }
    }
    return slots;
}

SlotMask GrantedMask(const GrantedCredits& granted, const std::string& entity) {
    SlotMask mask = 0;
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        if (granted.Has(entity, column)) {
            mask |= SlotMask{1} << column;
        }
    }
    return mask;
}

}  // namespace

SheetClaims ClaimsOfSheets(const QsoGroup& single, const QsoGroup& multiple,
                           const SheetCheck& check) {
    SheetClaims claims;
    claims.single.reserve(single.size());
    claims.multiple.reserve(multiple.size());
    size_t row = 0;
    auto claim = [&](std::vector<RowClaim>& into) {
        return [&](const QsoLine& line) {
            RowClaim& added = into.emplace_back();
            if (check.claiming[row++]) {
                added.entity = AsciiUpper(EntityOf(line));
                added.columns = CreditColumnsOfLine(line, check.today);
            }
        };
    };
    single.ForEach(claim(claims.single));
    multiple.ForEach(claim(claims.multiple));
    return claims;
}

EnvelopeSelection SelectEnvelope(const SheetClaims& claims, const GrantedCredits& granted) {
    const auto multipleSlots = SlotsByEntity(claims.multiple);
    std::unordered_map<std::string, std::vector<size_t>> rowsOfEntity;
    for (size_t i = 0; i < claims.single.size(); ++i) {
        if (claims.single[i].columns.count > 0) {
            rowsOfEntity[claims.single[i].entity].push_back(i);
        }
    }

    EnvelopeSelection selection;
    for (const auto& [entity, rows] : rowsOfEntity) {
        SlotMask claimed = 0;
        for (size_t row : rows) {
            claimed |= MaskOf(claims.single[row].columns);
        }
        const auto byMultiple = multipleSlots.find(entity);
        const SlotMask needed = claimed & ~GrantedMask(granted, entity) &
                                ~(byMultiple != multipleSlots.end() ? byMultiple->second : 0);
        if (needed == 0) {
            continue;
        }
        std::unordered_map<SlotMask, size_t> firstRowOfKind;
        for (size_t row : rows) {
            const SlotMask slots = MaskOf(claims.single[row].columns) & needed;
            if (slots != 0) {
                firstRowOfKind.try_emplace(slots, row);
            }
        }
        std::vector<Kind> kinds;
        for (const auto& [slots, row] : firstRowOfKind) {
            kinds.push_back({slots, row});
        }
        SelectOfEntity(kinds, needed, selection.kept);
    }

    std::sort(selection.kept.begin(), selection.kept.end());
    size_t next = 0;
    for (size_t i = 0; i < claims.single.size(); ++i) {
        if (next < selection.kept.size() && selection.kept[next] == i) {
            ++next;
        } else {
            selection.setAside.push_back(i);
        }
    }
    return selection;
}

NewCredits NewCreditsOf(const SheetClaims& claims, const std::vector<size_t>& singleRows,
                        const GrantedCredits& granted) {
    auto slots = SlotsByEntity(claims.multiple);
    for (size_t row : singleRows) {
        const RowClaim& claim = claims.single[row];
        if (claim.columns.count > 0) {
            slots[claim.entity] |= MaskOf(claim.columns);
        }
    }
    NewCredits credits;
    for (const auto& [entity, claimed] : slots) {
        const SlotMask fresh = claimed & ~GrantedMask(granted, entity);
        credits.entities += (fresh & kMixedBit) != 0 ? 1 : 0;
        credits.modes += static_cast<size_t>(std::popcount(fresh & kModeBits));
        credits.bands += static_cast<size_t>(std::popcount(fresh & kBandBits));
    }
    return credits;
}

std::vector<size_t> AllRows(size_t count) {
    std::vector<size_t> rows(count);
    std::iota(rows.begin(), rows.end(), size_t{0});
    return rows;
}

}  // namespace quillmark
