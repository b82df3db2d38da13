#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ascii.h"
#include "core/calendar_date.h"

namespace quillmark {

// An award slot is an entity in one column: Mixed (any QSO), one of the mode awards, or one of
// the band awards. The sheet check and the award progress both count credits by these slots.

inline constexpr std::array<std::string_view, 4> kAwardModes = {"CW", "PHONE", "RTTY", "SAT"};
/// The mode awards' names: the award for RTTY and every other data mode is DIGITAL, while
/// QSO lines and sheets keep "RTTY".
inline constexpr std::array<std::string_view, 4> kModeAwardNames = {"CW", "PHONE", "DIGITAL",
                                                                    "SAT"};
// The bands of the progress grid. The first kBandAwardCount have band awards; 70 cm has none
// (its QSOs count for Mixed and the mode awards), but the grid still shows what it claims.
inline constexpr std::array<std::string_view, 12> kAwardBands = {
    "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M", "70CM"};
inline constexpr size_t kBandAwardCount = 11;

/// The columns in their order: Mixed, the modes, the bands.
inline constexpr size_t kMixedColumn = 0;
inline constexpr size_t kFirstModeColumn = 1;
inline constexpr size_t kFirstBandColumn = kFirstModeColumn + kAwardModes.size();
inline constexpr size_t kAwardColumnCount = kFirstBandColumn + kAwardBands.size();

/// A number per award column, in column order (entities, QSOs, rows).
using ColumnCounts = std::array<size_t, kAwardColumnCount>;

/// "Mixed", a mode award's name or a band.
std::string_view AwardColumnName(size_t column);

/// The column a name gives ("Mixed", a mode award's name or a band), in any letter case.
std::optional<size_t> AwardColumnOfName(std::string_view name);

/// The column of a line's mode or band (compared without regard to case), or nothing when no
/// award has it.
std::optional<size_t> ModeColumn(std::string_view mode);
std::optional<size_t> BandColumn(std::string_view band);

/// Whether QSOs on a band (compared without regard to case) count for any award: the bands of
/// the band awards, 70 cm and 60 m (for Mixed and the mode awards only). Every other band
/// counts for none.
bool CountsForDxcc(std::string_view band);

/// Whether a band (compared without regard to case) is 60 m: no band award and no grid column.
bool IsSixtyMetres(std::string_view band);

/// Whether an award is given for a column: every column but 70CM.
bool HasAward(size_t column);

/// Whether a band column counts for the DXCC Challenge (160M to 6M).
bool IsChallengeColumn(size_t column);

/// The columns one QSO claims for its entity: Mixed, its mode when a mode award has it, and its
/// band when the grid has it (60 m has no column). A satellite QSO claims no band: satellite
/// contacts count for Mixed and the satellite award only. A QSO on a band that counts for no award
/// claims nothing.
struct QsoColumns {
    std::array<size_t, 3> columns{};
    size_t count = 0;

    const size_t* begin() const { return columns.data(); }
    const size_t* end() const { return columns.data() + count; }
};
QsoColumns ColumnsOfQso(std::string_view band, std::string_view mode);

/// The first day a mode award counts QSOs (CW from 1975-01-01, Satellite from 1965-03-01), or
/// nothing for a column that counts from the start of the award.
std::optional<CalendarDate> ModeAwardStart(size_t column);

/// The columns without a mode award's slot that the QSO's date lies before; an unknown date
/// keeps them all (the check reports it on its own).
QsoColumns DatedColumns(QsoColumns columns, const std::optional<CalendarDate>& date);

/// The names of the columns in their order: "Mixed, CW and 20M".
std::string ColumnNamesText(const QsoColumns& columns);

/// The columns of ColumnsOfQso that an award is given for: the credits the QSO can bring.
QsoColumns CreditColumnsOfQso(std::string_view band, std::string_view mode);

/// Remembers, for every slot, the first row that claimed it, rows taken in sheet order.
class FirstClaims {
  public:
    /// Records row `row` (1-based) for each of its columns and gives, per column in the order
    /// of `columns`, the earlier row that already claimed that slot, or 0 when this row is the
    /// first. The entity is compared without regard to case.
    std::array<size_t, 3> Claim(std::string_view entity, const QsoColumns& columns, size_t row);

  private:
    std::unordered_map<std::string, ColumnCounts, AsciiCaseHash, AsciiCaseEqual> firstRows_;
};

}  // namespace quillmark
