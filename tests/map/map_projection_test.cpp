#include "map/map_projection.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(ProjectEquirectangular, PlacesCornersCentreAndKnownPlaces) {
    struct Case {
        const char* place;
        EarthPoint point;
        PlanePoint expected;  // on a map 720 by 360: two pixels a degree
    };
    const Case cases[] = {
        {"north-west corner", {90, -180}, {0, 0}},
        {"south-east corner", {-90, 180}, {720, 360}},
        {"where the equator meets Greenwich", {0, 0}, {360, 180}},
        // East is right and north is up: a sign turned either way misplaces these.
        {"Tokyo", {35.5, 139.5}, {639, 109}},
        {"Buenos Aires", {-34.5, -58.5}, {243, 249}},
    };
    for (const Case& c : cases) {
        const PlanePoint placed = ProjectEquirectangular(c.point, 720, 360);
        EXPECT_DOUBLE_EQ(placed.x, c.expected.x) << c.place;
        EXPECT_DOUBLE_EQ(placed.y, c.expected.y) << c.place;
    }
}

TEST(ProjectEquirectangular, ScalesEachAxisWithItsSide) {
    const PlanePoint placed = ProjectEquirectangular({45, 90}, 400, 100);
    EXPECT_DOUBLE_EQ(placed.x, 300);
    EXPECT_DOUBLE_EQ(placed.y, 25);
}

}  // namespace
}  // namespace quillmark
