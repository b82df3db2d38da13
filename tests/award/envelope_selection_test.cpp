#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "award/envelope_selection.h"
#include "award/sheet_check.h"
#include "award/sheet_check_fixture.h"

namespace quillmark {
namespace {

RowClaim Claim(std::string entity, std::string_view band, std::string_view mode) {
    return {std::move(entity), CreditColumnsOfQso(band, mode)};
}

using Rows = std::vector<size_t>;

TEST(EnvelopeSelection, OneQsoClaimingThreeNeededSlotsBeatsTwoClaimingThemApart) {
    GrantedCredits granted;
    granted.Grant("JAPAN", *BandColumn("40M"));
    granted.Grant("JAPAN", *ModeColumn("PHONE"));
    SheetClaims claims;
    claims.single = {Claim("JAPAN", "40M", "CW"), Claim("JAPAN", "20M", "PHONE"),
                     Claim("JAPAN", "20M", "CW")};
    const EnvelopeSelection selection = SelectEnvelope(claims, granted);
    EXPECT_EQ(selection.kept, Rows{2});
    EXPECT_EQ(selection.setAside, (Rows{0, 1}));
}

TEST(EnvelopeSelection, SatelliteQsosClaimMixedAndSatelliteOnly) {
    SheetClaims claims;
    claims.single = {Claim("JAPAN", "10M", "SAT"), Claim("JAPAN", "10M", "SAT"),
                     Claim("SPAIN", "10M", "SAT"), Claim("SPAIN", "10M", "CW")};
    const EnvelopeSelection selection = SelectEnvelope(claims, {});
    // Spain's 10M slot needs the CW QSO; its SAT slot keeps the satellite QSO as well.
    EXPECT_EQ(selection.kept, (Rows{0, 2, 3}));
    const NewCredits credits = NewCreditsOf(claims, selection.kept, {});
    EXPECT_EQ(credits.entities, 2u);
    EXPECT_EQ(credits.modes, 3u);
    EXPECT_EQ(credits.bands, 1u);
}

TEST(EnvelopeSelection, GrantedSlotsAndTheMultipleListsSlotsNeedNoQso) {
    GrantedCredits granted;
    for (std::string_view column : {"Mixed", "CW", "20M"}) {
        granted.Grant("Spain", column == "Mixed" ? kMixedColumn
                               : column == "CW"  ? *ModeColumn(column)
                                                 : *BandColumn(column));
    }
    SheetClaims claims;
    claims.single = {Claim("SPAIN", "20M", "CW"), Claim("JAPAN", "15M", "PHONE"),
                     Claim("JAPAN", "15M", "PHONE"), Claim("FRANCE", "6M", "CW")};
    claims.multiple = {Claim("JAPAN", "15M", "PHONE")};
    const EnvelopeSelection selection = SelectEnvelope(claims, granted);
    EXPECT_EQ(selection.kept, Rows{3});
    EXPECT_EQ(selection.setAside, (Rows{0, 1, 2}));
}

// A row with a check error and a 4 m row claim nothing; the 2 m QSO claims what 70 cm does.
// A 60 m row claims Mixed and its mode, so it stays where no other row claims them.
TEST(EnvelopeSelection, RowsThatClaimNothingOrNothingMoreAreSetAside) {
    SheetClaims claims;
    claims.single = {RowClaim{}, Claim("JAPAN", "4M", "CW"), Claim("JAPAN", "70CM", "PHONE"),
                     Claim("JAPAN", "2M", "PHONE")};
    EXPECT_EQ(SelectEnvelope(claims, {}).kept, Rows{3});
    claims.single.push_back(Claim("JAPAN", "60M", "CW"));
    EXPECT_EQ(SelectEnvelope(claims, {}).kept, (Rows{3, 4}));
}

// Of the smallest selections, the one whose kept rows come earliest where they first differ:
// 20M PHONE with 40M CW, not the first two rows, which leave 40M open.
TEST(EnvelopeSelection, AmongEqualSelectionsTheEarliestRowsAreKept) {
    SheetClaims claims;
    claims.single = {Claim("JAPAN", "20M", "PHONE"), Claim("JAPAN", "20M", "CW"),
                     Claim("JAPAN", "40M", "CW"), Claim("JAPAN", "40M", "PHONE")};
    EXPECT_EQ(SelectEnvelope(claims, {}).kept, (Rows{0, 2}));
    std::swap(claims.single[0], claims.single[1]);
    EXPECT_EQ(SelectEnvelope(claims, {}).kept, (Rows{0, 3}));
}

// The exhaustive answer for one entity: every subset of its rows, the smallest that claims
// every needed slot, ties to the subset whose rows in order come first.
Rows ExhaustiveOfEntity(const SheetClaims& claims, const Rows& rows, std::bitset<32> needed) {
    Rows best;
    bool found = false;
    for (uint32_t subset = 0; subset < (1u << rows.size()); ++subset) {
        std::bitset<32> covered;
        Rows chosen;
        for (size_t i = 0; i < rows.size(); ++i) {
            if ((subset >> i & 1u) != 0) {
                chosen.push_back(rows[i]);
                for (size_t column : claims.single[rows[i]].columns) {
                    covered.set(column);
                }
            }
        }
        if ((needed & ~covered).any()) {
            continue;
        }
        if (!found || chosen.size() < best.size() ||
            (chosen.size() == best.size() && chosen < best)) {
            best = chosen;
            found = true;
        }
    }
    return best;
}

Rows Exhaustive(const SheetClaims& claims, const GrantedCredits& granted) {
    std::map<std::string, Rows> rowsOfEntity;
    std::map<std::string, std::bitset<32>> claimed;
    for (size_t i = 0; i < claims.single.size(); ++i) {
        rowsOfEntity[claims.single[i].entity].push_back(i);
        for (size_t column : claims.single[i].columns) {
            claimed[claims.single[i].entity].set(column);
        }
    }
    for (const RowClaim& claim : claims.multiple) {
        for (size_t column : claim.columns) {
            claimed[claim.entity].reset(column);
        }
    }
    Rows kept;
    for (const auto& [entity, rows] : rowsOfEntity) {
        std::bitset<32> needed = claimed[entity];
        for (size_t column = 0; column < kAwardColumnCount; ++column) {
            if (granted.Has(entity, column)) {
                needed.reset(column);
            }
        }
        for (size_t row : ExhaustiveOfEntity(claims, rows, needed)) {
            kept.push_back(row);
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// The envelope claims what the check lets a row claim, as the award grid does.
TEST(EnvelopeSelection, RowsClaimWhatTheCheckLetsThemClaim) {
    const EntityTable entities = test::SmallEntityTable();
    const CountryList countries = test::SmallCountryList();
    QsoGroup single;
    single.Append(test::Line("20M", "CW", "24-02-30", "JA1ABC", "Japan"));  // 30 February
    QsoGroup multiple;
    multiple.Append(test::Line("40M", "CW", "74-12-31", "JA4ABC", "Japan"));  // before CW counted
    const SheetCheck check = CheckSheets(single, multiple,
                                         {.entities = entities,
                                          .countries = countries,
                                          .today = {2024, 6, 1},
                                          .applicantCall = std::nullopt,
                                          .granted = nullptr});
    const SheetClaims claims = ClaimsOfSheets(single, multiple, check);
    ASSERT_EQ(claims.single.size(), 1u);
    EXPECT_EQ(claims.single[0].columns.count, 0u);
    ASSERT_EQ(claims.multiple.size(), 1u);
    EXPECT_EQ(claims.multiple[0].entity, "JAPAN");
    const QsoColumns& columns = claims.multiple[0].columns;
    EXPECT_EQ(std::vector<size_t>(columns.begin(), columns.end()),
              (std::vector<size_t>{kMixedColumn, *BandColumn("40M")}));
}

TEST(EnvelopeSelection, MatchesAnExhaustiveSearchOnRandomPools) {
    const std::vector<std::string_view> bands = {"160M", "80M", "40M", "20M", "10M", "70CM", "60M"};
    const std::vector<std::string_view> modes = {"CW", "PHONE", "RTTY", "SAT", "FM"};
    const std::vector<std::string> entities = {"JAPAN", "SPAIN", "FRANCE"};
    std::mt19937 random(20261216);
    for (int pool = 0; pool < 800; ++pool) {
        SheetClaims claims;
        GrantedCredits granted;
        for (const std::string& entity : entities) {
            // Few bands and modes per pool, so QSOs share slots and ties are common.
            const size_t bandChoice = 2 + random() % 4;
            const size_t modeChoice = 1 + random() % modes.size();
            const size_t count = random() % 13;
            for (size_t i = 0; i < count; ++i) {
                RowClaim claim =
                    Claim(entity, bands[random() % bandChoice], modes[random() % modeChoice]);
                if (random() % 10 == 0) {
                    claim.columns = {};  // a row with a check error
                }
                claims.single.push_back(claim);
                if (random() % 6 == 0) {
                    claims.multiple.push_back(claim);
                }
            }
            for (size_t column = 0; column < kAwardColumnCount; ++column) {
                if (random() % 8 == 0) {
                    granted.Grant(entity, column);
                }
            }
        }
        std::shuffle(claims.single.begin(), claims.single.end(), random);
        const EnvelopeSelection selection = SelectEnvelope(claims, granted);
        ASSERT_EQ(selection.kept, Exhaustive(claims, granted)) << "pool " << pool;
        ASSERT_EQ(selection.kept.size() + selection.setAside.size(), claims.single.size());
        const NewCredits before = NewCreditsOf(claims, AllRows(claims.single.size()), granted);
        const NewCredits after = NewCreditsOf(claims, selection.kept, granted);
        ASSERT_EQ(before.entities, after.entities);
        ASSERT_EQ(before.modes, after.modes);
        ASSERT_EQ(before.bands, after.bands);
    }
}

}  // namespace
}  // namespace quillmark
