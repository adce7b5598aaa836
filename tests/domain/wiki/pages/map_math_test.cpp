// The map's arithmetic: hit test, double-tap zoom, zoom bands, focus fit, floor switcher, looks.
#include <gtest/gtest.h>

#include <cmath>

#include "domain/wiki/pages/map_math.h"

namespace {

MarkerDefine marker(int lootId, double x, double y, int floor = 0) {
  MarkerDefine m;
  m.lootId = lootId;
  m.pos = {x, y};
  m.floor = floor;
  m.scale = 0.25;
  return m;
}

int hit(const std::vector<MarkerDefine>& markers, kit::Vec2 tap, MapMath::Transform view = {{0, 0}, 1}) {
  const MarkerDefine* m = MapMath::hitTest(markers, tap, view);
  return m ? m->lootId : -1;
}

TEST(MapMath, HitTestTakesTheNearestMarkerWithinThirtyMapUnits) {
  const std::vector<MarkerDefine> markers = {marker(1, 100, 100), marker(2, 200, 100, 1),
                                             marker(3, 300, 100)};
  EXPECT_EQ(hit(markers, {130, 100}), 1);       // exactly 30
  EXPECT_EQ(hit(markers, {130.001, 100}), -1);  // just beyond
  EXPECT_EQ(hit(markers, {150, 100}), -1);      // 50 from both
  EXPECT_EQ(hit(markers, {205, 100}), 2);       // another floor is hit too
  EXPECT_EQ(hit({}, {0, 0}), -1);               // no markers
  // Equally near: the earlier marker wins.
  EXPECT_EQ(hit({marker(7, 0, 10), marker(8, 0, -10)}, {0, 0}), 7);
  // View coordinates go through the transform: map (100, 100) shows at 2 × 100 + (10, 20).
  EXPECT_EQ(hit(markers, {210 + 59, 220}, {{10, 20}, 2}), 1);   // 29.5 map units
  EXPECT_EQ(hit(markers, {210 + 61, 220}, {{10, 20}, 2}), -1);  // 30.5
}

TEST(MapMath, DoubleTapZoomsAroundThePointer) {
  auto out = MapMath::doubleTapZoom({100, 50}, {{0, 0}, 1.3});
  EXPECT_DOUBLE_EQ(out.scale, 0.3);
  auto in = MapMath::doubleTapZoom({100, 50}, {{20, 10}, 1.29});
  EXPECT_DOUBLE_EQ(in.scale, 1.3);
  // The tapped map point stays under the pointer.
  const kit::Vec2 q = (kit::Vec2{100, 50} - kit::Vec2{20, 10}) / 1.29;
  const kit::Vec2 shown = in.translation + q * in.scale;
  EXPECT_NEAR(shown.x, 100, 1e-9);
  EXPECT_NEAR(shown.y, 50, 1e-9);
}

TEST(MapMath, ZoomBands) {
  const struct {
    double zoom, icon, marker;
  } cases[] = {{0.3, 0.7, 2.0},  {0.31, 0.7, 1.0},  {1.24, 0.7, 1.0},  {1.25, 0.35, 1.0},
               {1.3, 0.35, 1.0}, {1.31, 0.35, 0.5}, {2.49, 0.35, 0.5}, {2.5, 0.175, 0.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MapMath::iconScaleFor(c.zoom), c.icon) << c.zoom;
    EXPECT_DOUBLE_EQ(MapMath::markerScaleFor(c.zoom, 0.3, 1.3), c.marker) << c.zoom;
  }
}

TEST(MapMath, FocusFitsTheRectangleAndCentresTheSpareAxis) {
  // A wide view: the height limits, the width is centred.
  auto wide = MapMath::focusRect({100, 50, 1000, 500}, {1000, 250});
  EXPECT_DOUBLE_EQ(wide.scale, 0.5);
  EXPECT_DOUBLE_EQ(wide.translation.x, -100 * 0.5 - (1000 * 0.5 - 1000) / 2);
  EXPECT_DOUBLE_EQ(wide.translation.y, -25);
  // A tall view: the width limits, the height is centred.
  auto tall = MapMath::focusRect({0, 0, 1024, 1024}, {512, 800});
  EXPECT_DOUBLE_EQ(tall.scale, 0.5);
  EXPECT_DOUBLE_EQ(tall.translation.x, 0);
  EXPECT_DOUBLE_EQ(tall.translation.y, -(1024 * 0.5 - 800) / 2);
  // The floor rectangle is the trimmed part, scaled, without the layer position.
  auto r = MapMath::floorRect({256, 0, 256, 240}, {0, 16}, 2);
  EXPECT_DOUBLE_EQ(r.left, 0);
  EXPECT_DOUBLE_EQ(r.top, 32);
  EXPECT_DOUBLE_EQ(r.width, 512);
  EXPECT_DOUBLE_EQ(r.height, 480);
}

TEST(MapMath, FloorSwitcherBands) {
  const struct {
    double y;
    int count, floor;
  } cases[] = {{70, 1, 0}, {70, 2, 1},   {70, 3, 2}, {25, 3, 0}, {25.5, 3, 1},
               {50, 3, 1}, {50.5, 3, 2}, {10, 2, 0}, {88, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(MapMath::floorIndexAt(c.y, c.count), c.floor) << c.y << " " << c.count;
}

TEST(MapMath, MarkerLooksFollowTheSelectionAndTheFloor) {
  const MarkerDefine here = marker(5, 0, 0, 0), there = marker(5, 0, 0, 1), other = marker(6, 0, 0, 0),
                     otherThere = marker(6, 0, 0, 1);
  const std::vector<int> none, five = {5};
  EXPECT_EQ(MapMath::markerLook(here, 0, none, 0.7).alpha, 255);
  EXPECT_EQ(MapMath::markerLook(there, 0, none, 0.7).alpha, 51);
  EXPECT_EQ(MapMath::markerLook(other, 0, five, 0.7).alpha, 100);
  EXPECT_EQ(MapMath::markerLook(otherThere, 0, five, 0.7).alpha, 20);
  const auto lit = MapMath::markerLook(here, 0, five, 0.7);
  EXPECT_EQ(lit.alpha, 255);
  EXPECT_TRUE(lit.highlighted);
  EXPECT_DOUBLE_EQ(lit.scale, 0.7 * 2 * 0.25);
  EXPECT_DOUBLE_EQ(MapMath::markerLook(other, 0, five, 0.7).scale, 0.7 * 0.25);
  EXPECT_EQ(MapMath::floorAlpha(true), 128);
  EXPECT_EQ(MapMath::floorAlpha(false), 255);
  EXPECT_DOUBLE_EQ(MapMath::pulseStartScale(here, 0.7), 0.7 * 4 * 0.25);
  EXPECT_DOUBLE_EQ(MapMath::pulseDelay(999), 0.2997);
}

}  // namespace
