#include "award/award_slots.h"

#include "core/ascii.h"

namespace quillmark {

namespace {

template <size_t N>
std::optional<size_t> IndexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (EqualIgnoringAsciiCase(name, names[i])) {
            return i;
        }
    }
    return std::nullopt;
}

constexpr size_t kSatelliteColumn = kFirstModeColumn + 3;

// 60 m has no award and no column of its own, and the Challenge leaves it out; its QSOs count
// for Mixed and their mode.
constexpr std::string_view kSixtyMetres = "60M";
constexpr size_t kLastChallengeColumn = kFirstBandColumn + 9;  // 6M

}  // namespace

std::string_view AwardColumnName(size_t column) {
    if (column == kMixedColumn) {
        return "Mixed";
    }
    if (column < kFirstBandColumn) {
        return kModeAwardNames[column - kFirstModeColumn];
    }
    return kAwardBands[column - kFirstBandColumn];
}

std::optional<size_t> AwardColumnOfName(std::string_view name) {
    for (size_t column = 0; column < kAwardColumnCount; ++column) {
        if (EqualIgnoringAsciiCase(AwardColumnName(column), name)) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<size_t> ModeColumn(std::string_view mode) {
    auto index = IndexIn(kAwardModes, mode);
    return index ? std::optional<size_t>(kFirstModeColumn + *index) : std::nullopt;
}

std::optional<size_t> BandColumn(std::string_view band) {
    auto index = IndexIn(kAwardBands, band);
    return index ? std::optional<size_t>(kFirstBandColumn + *index) : std::nullopt;
}

bool CountsForDxcc(std::string_view band) {
    return BandColumn(band).has_value() || IsSixtyMetres(band);
}

bool IsSixtyMetres(std::string_view band) {
    return EqualIgnoringAsciiCase(band, kSixtyMetres);
}

bool HasAward(size_t column) {
    return column < kFirstBandColumn + kBandAwardCount;
}

bool IsChallengeColumn(size_t column) {
    return column >= kFirstBandColumn && column <= kLastChallengeColumn;
}

QsoColumns ColumnsOfQso(std::string_view band, std::string_view mode) {
    QsoColumns result;
    if (!CountsForDxcc(band)) {
        return result;
    }
    result.columns[result.count++] = kMixedColumn;
    auto modeColumn = ModeColumn(mode);
    if (modeColumn) {
        result.columns[result.count++] = *modeColumn;
    }
    auto bandColumn = BandColumn(band);
    if (bandColumn && modeColumn != kSatelliteColumn) {
        result.columns[result.count++] = *bandColumn;
    }
    return result;
}

std::optional<CalendarDate> ModeAwardStart(size_t column) {
    if (column == ModeColumn("CW")) {
        return CalendarDate{1975, 1, 1};
    }
    if (column == kSatelliteColumn) {
        return CalendarDate{1965, 3, 1};
    }
    return std::nullopt;
}

QsoColumns DatedColumns(QsoColumns columns, const std::optional<CalendarDate>& date) {
    if (!date) {
        return columns;
    }
    QsoColumns kept;
    for (size_t column : columns) {
        const auto start = ModeAwardStart(column);
        if (!start || *date >= *start) {
            kept.columns[kept.count++] = column;
        }
    }
    return kept;
}

std::string ColumnNamesText(const QsoColumns& columns) {
    std::string text;
    for (size_t i = 0; i < columns.count; ++i) {
        if (i > 0) {
            text += i + 1 == columns.count ? " and " : ", ";
        }
        text += AwardColumnName(columns.columns[i]);
    }
    return text;
}

QsoColumns CreditColumnsOfQso(std::string_view band, std::string_view mode) {
    QsoColumns credits;
    for (size_t column : ColumnsOfQso(band, mode)) {
        if (HasAward(column)) {
            credits.columns[credits.count++] = column;
        }
    }
    return credits;
}

std::array<size_t, 3> FirstClaims::Claim(std::string_view entity, const QsoColumns& columns,
                                         size_t row) {
    auto place = firstRows_.find(entity);
    if (place == firstRows_.end()) {
        place = firstRows_.emplace(std::string(entity), ColumnCounts{}).first;
    }
    std::array<size_t, 3> earlier{};
    for (size_t i = 0; i < columns.count; ++i) {
        size_t& first = place->second[columns.columns[i]];
        earlier[i] = first;
        if (first == 0) {
            first = row;
        }
    }
    return earlier;
}

}  // namespace quillmark
