#include <QImage>
#include <QSvgRenderer>

#include "award_map_picture.h"
#include "slot_colours.h"
#include "window_fixture.h"

namespace {

using quillmark::EntityAwardSlots;
using quillmark::EntityAwardState;
using quillmark::SlotState;

TEST(AwardMapPicture, PngAndSvgHoldTheMapTheLegendAndTheTextAlternative) {
    EnsureApplication();
    const std::vector<EntityAwardSlots> entities = {{"Japan",
                                                     "JA",
                                                     "AS",
                                                     quillmark::EarthPoint{36.40, 138.38},
                                                     {SlotState::Granted},
                                                     EntityAwardState::Granted},
                                                    {"Chad",
                                                     "TT",
                                                     "AF",
                                                     quillmark::EarthPoint{15.0, 19.0},
                                                     {SlotState::Neither},
                                                     EntityAwardState::Needed}};
    const std::vector<quillmark::Coastline> coastlines = {{{0, -10}, {10, 10}}};
    const AwardMapPicture picture{"Mixed", entities, coastlines};

    QImage png;
    ASSERT_TRUE(png.loadFromData(AwardMapPng(picture, 1000), "PNG"));
    EXPECT_EQ(png.size(), QSize(1000, AwardMapPictureHeight(1000)));
    EXPECT_GT(png.height(), 500);  // the legend's strip under the map
    // The frame keeps 6 pixels for the dots at its edges: 976 by 488 from (12, 6). Japan lies at
    // 12 + (138.38 + 180) / 360 * 976, 6 + (90 - 36.40) / 180 * 488, Chad (15 N, 19 E) at 551, 209.
    EXPECT_EQ(png.pixelColor(875, 151), kGrantedSlotColour);
    EXPECT_EQ(png.pixelColor(551, 209), kNeededSlotColour);
    EXPECT_EQ(png.pixelColor(500, 20), QColor(Qt::white));  // the sea on paper

    const QByteArray svg = AwardMapSvg(picture, 1000, "Still needed for Mixed: Chad <TT>");
    EXPECT_TRUE(svg.contains("<title>DXCC award map: Mixed</title>"));
    EXPECT_TRUE(svg.contains("Still needed for Mixed: Chad &lt;TT&gt;"));
    EXPECT_TRUE(svg.contains("needed: 1"));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
}

}  // namespace
