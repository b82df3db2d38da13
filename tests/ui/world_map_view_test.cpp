/*
 * Checks the world map widget: where it puts its dots, their colours, the tooltip, and choosing an
 * entity by mouse or keyboard. The fixture gives the map a fixed size and list of entities, so
 * that positions can be worked out by hand. DotOf leads from an entity's name to its point, and
 * EntityAt from a point back to an index in that list. The tests use these points to aim the
 * pointer and to sample pixels.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "award/award_slots.h"
#include "slot_colours.h"
#include "window_fixture.h"
#include "world_map_painter.h"
#include "world_map_view.h"

namespace {

using quillmark::EntityAwardSlots;
using quillmark::EntityAwardState;
using quillmark::SlotState;

// Four entities, one in each state, far enough apart that no dot covers another, and one that
// cty.dat gives no place.
std::vector<EntityAwardSlots> Fixture() {
    // The order counts, because the tests name entities by index: Argentina 0, Hawaii 1, Japan 2,
    // Nowhere 3, South Africa 4. Nowhere sits between two placed entities so that the arrow keys
    // have something to pass over.
    return {
        {"Argentina",
         "LU",
         "SA",
         quillmark::EarthPoint{-32.50, -62.13},
         {SlotState::New},
         EntityAwardState::New},
        {"Hawaii",
         "KH6",
         "OC",
         quillmark::EarthPoint{21.12, -157.48},
         {SlotState::Pending},
         EntityAwardState::Pending},
        {"Japan",
         "JA",
         "AS",
         quillmark::EarthPoint{36.40, 138.38},
         {SlotState::Granted},
         EntityAwardState::Granted},
        {"Nowhere", "NW", "EU", std::nullopt, {SlotState::Neither}, EntityAwardState::Needed},
        {"South Africa",
         "ZS",
         "AF",
         quillmark::EarthPoint{-29.07, 22.63},
         {SlotState::Neither},
         EntityAwardState::Needed},
    };
}

// A map 730 by 370: within the 5 pixels it keeps for the dots at its edges the frame is 720 by
// 360, two pixels a degree.
class WorldMapViewTest : public ::testing::Test {
  protected:
    WorldMapViewTest() {
        EnsureApplication();
        map.resize(730, 370);
        // One column is passed because each fixture entity carries one slot state; the states are
        // matched to the columns by position.
        map.SetEntities(Fixture(), "Mixed", {quillmark::kMixedColumn});
    }

    WorldMapView map{nullptr};
};

// Japan at 36.40, 138.38 gives x = 5 + 318.38 * 2 = 641.76 and y = 5 + 53.6 * 2 = 112.2. Latitude
// is subtracted from 90 because y grows downwards. An entity without a place yields no dot at all,
// and a point with no dot near it yields -1.
TEST_F(WorldMapViewTest, DotsStandWhereTheirCoordinatesSay) {
    const struct {
        const char* entity;
        int index;
        QPointF expected;  // 5 + (longitude + 180) * 2, 5 + (90 - latitude) * 2
    } cases[] = {
        {"Japan", 2, {641.76, 112.2}},
        {"Argentina", 0, {240.74, 250}},
        {"Hawaii", 1, {50.04, 142.76}},
        {"South Africa", 4, {410.26, 243.14}},
    };
    for (const auto& c : cases) {
        const std::optional<QPointF> dot = map.DotOf(c.entity);
        ASSERT_TRUE(dot) << c.entity;
        EXPECT_NEAR(dot->x(), c.expected.x(), 1e-9) << c.entity;
        EXPECT_NEAR(dot->y(), c.expected.y(), 1e-9) << c.entity;
        // A pointer beside the dot still finds it.
        EXPECT_EQ(map.EntityAt(c.expected + QPointF(2, -1)), c.index) << c.entity;
    }
    EXPECT_FALSE(map.DotOf("Nowhere"));
    EXPECT_EQ(map.EntityAt({364, 20}), -1);  // the Arctic sea holds no dot
}

TEST_F(WorldMapViewTest, DotsTakeTheColourOfTheirStateAtEitherPixelRatio) {
    const struct {
        const char* entity;
        QColor colour;
    } cases[] = {{"Japan", kGrantedSlotColour},
                 {"Hawaii", kPendingSlotColour},
                 {"Argentina", kNewSlotColour},
                 {"South Africa", kNeededSlotColour}};
    for (qreal ratio : {1.0, 2.0}) {
        // The image has ratio times as many pixels each way, 1460 by 740 at ratio 2, while the
        // device pixel ratio keeps the painter's coordinates at 730 by 370.
        QImage image(map.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        map.render(&image);
        for (const auto& c : cases) {
            // DotOf answers in widget coordinates but pixelColor wants image pixels, hence the
            // factor. At ratio 2 Japan's centre is 1283.52, 224.4, which rounds to the pixel 1284,
            // 224.
            const QPointF centre = *map.DotOf(c.entity) * ratio;
            EXPECT_EQ(image.pixelColor(centre.toPoint()), c.colour)
                << c.entity << " at pixel ratio " << ratio;
        }
    }
}

TEST_F(WorldMapViewTest, ADarkPaletteGetsLightRingsAndShores) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const WorldMapColours colours = ScreenMapColours(dark);
    EXPECT_EQ(colours.sea, QColor(30, 30, 30));
    EXPECT_EQ(colours.outline, QColor(230, 230, 230));
    // The sea's lightness is 30, so the shore has to come out above 80 to stand off from it.
    EXPECT_GT(colours.shore.lightness(), colours.sea.lightness() + 50);
}

TEST_F(WorldMapViewTest, HoveringADotNamesTheEntityAndItsSlots) {
    map.SetEntities(Fixture(), "5-Band DXCC",
                    {quillmark::kFirstBandColumn, quillmark::kFirstBandColumn + 1});
    std::vector<EntityAwardSlots> entities = Fixture();
    // Two states for the two columns set below: the first goes with 160M and the second with 80M,
    // as the description shows.
    entities[2].slotStates = {SlotState::Granted, SlotState::Neither};
    entities[2].state = EntityAwardState::Needed;
    map.SetEntities(entities, "Two bands",
                    {quillmark::kFirstBandColumn, quillmark::kFirstBandColumn + 1});
    EXPECT_EQ(map.DescriptionOf(2), "Japan (JA, AS): 160M granted, 80M needed");

    map.show();
    const QPoint japan = map.DotOf("Japan")->toPoint();
    // The event is built and sent by hand, so the test does not depend on the real pointer or on
    // the tooltip delay.
    QHelpEvent hover(QEvent::ToolTip, japan, map.mapToGlobal(japan));
    QApplication::sendEvent(&map, &hover);
    EXPECT_EQ(QToolTip::text(), "Japan (JA, AS): 160M granted, 80M needed");
    // Over the sea the event goes on to the window, which has no tooltip either.
    QHelpEvent overSea(QEvent::ToolTip, QPoint(364, 20), map.mapToGlobal(QPoint(364, 20)));
    QApplication::sendEvent(&map, &overSea);
    // A new event starts out accepted, so false here shows that it was turned down on the way.
    EXPECT_FALSE(overSea.isAccepted());
}

// The arrow and Home keys only move the current dot, while a click or Return also emits
// entityChosen. That is why the count goes from 1 to just 2 over all the key presses.
TEST_F(WorldMapViewTest, AClickOrTheKeysChooseADotAndTabLeavesTheMap) {
    QWidget window;
    QPushButton* after = ShowWithFieldAfter(window, map);
    QSignalSpy chosen(&map, &WorldMapView::entityChosen);

    QTest::mouseClick(&map, Qt::LeftButton, {}, map.DotOf("Japan")->toPoint());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "Japan");
    EXPECT_EQ(map.Current(), 2);

    // The arrows go through the entities in the list's order, passing over those not placed.
    map.setFocus();
    // Goes from Japan at 2 straight to South Africa at 4, since index 3 has no dot.
    QTest::keyClick(&map, Qt::Key_Right);
    EXPECT_EQ(map.Current(), 4);
    EXPECT_EQ(map.accessibleName(), "World map: South Africa (ZS, AF): Mixed needed");
    QTest::keyClick(&map, Qt::Key_Right);  // the last stays
    EXPECT_EQ(map.Current(), 4);
    QTest::keyClick(&map, Qt::Key_Home);
    EXPECT_EQ(map.Current(), 0);
    QTest::keyClick(&map, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].toString(), "Argentina");

    QTest::keyClick(&map, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // The map is a member of the fixture, but a parent widget deletes its children. Without this
    // line the local window would delete it at the end of the test, and the fixture would destroy
    // it again.
    map.setParent(nullptr);
}

}  // namespace
