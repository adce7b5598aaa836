/*
 * Tests of PanZoomModel, which maps content to the viewport as content * scale + translation.
 * wheel zooms about the pointer. gestureStart and gestureUpdate pan by the pointer's move from the
 * start point and scale about the focal point. gestureEnd with a nonzero velocity schedules a
 * fling, which frame(milliseconds) advances until it stops. reset applies an owner's record and
 * ends a fling, and tapDown also stops one. Changes are reported through onTranslate, onScale and
 * onTap, whose order some tests check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kit_models/pan_zoom_model.h"

namespace {

using kit::Vec2;

// Records every report of a model, in order.
struct Reports {
  // log keeps all three kinds of report in one order, so tests can check which came first.
  std::vector<std::string> log;
  std::vector<Vec2> translations;
  std::vector<double> scales;

  void attach(PanZoomModel& m) {
    m.onTranslate = [this](Vec2 t) {
      translations.push_back(t);
      log.push_back("translate " + std::to_string(t.x) + "," + std::to_string(t.y));
    };
    m.onScale = [this](double s) {
      scales.push_back(s);
      log.push_back("scale " + std::to_string(s));
    };
    m.onTap = [this](Vec2 p) { log.push_back("tap " + std::to_string(p.x) + "," + std::to_string(p.y)); };
  }
};

void expectNear(Vec2 a, Vec2 b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Frame time stamps of a 60 Hz display in whole milliseconds.
std::int64_t frameTime(int k) {
  // Integer division gives 1000, 1016, 1033 and so on, so the gaps between frames are uneven.
  return 1000 + k * 1000 / 60;
}

// Starts a fling at `velocity` and runs frames until it stops; returns the number of steps.
int runFling(PanZoomModel& m, Vec2 velocity) {
  m.gestureStart({0, 0});
  m.gestureEnd(velocity);
  // The loop stops when no fling is scheduled, or after 1000 frames.
  int steps = 0;
  while (m.flingScheduled() && steps < 1000) m.frame(frameTime(steps++));
  return steps;
}

TEST(PanZoom, WheelZoomsAboutThePointer) {
  // These cases fit a factor of 1 - dy / 20: dy 2 gives 0.9 and dy 19 gives 0.05. dy 25 would go
  // below zero and is held at kMinWheelFactor.
  struct Case {
    double dy;
    double scale;
  } cases[] = {{2, 0.9}, {-2, 1.1}, {25, PanZoomModel::kMinWheelFactor}, {19, 0.05}};
  for (const Case& c : cases) {
    PanZoomModel m;
    m.reset({{30, -20}, 1, GestureTransformableEvent::Update, nullptr});
    const Vec2 pointer{200, 150};
    // The content point under the pointer before the wheel must map back to the pointer
    // afterwards.
    const Vec2 under = m.fromViewport(pointer);
    Reports r;
    r.attach(m);
    m.wheel(pointer, c.dy);
    EXPECT_NEAR(m.scale(), c.scale, 1e-12) << "dy " << c.dy;
    expectNear(m.toViewport(under), pointer, 1e-9);
    // Each wheel turn gives two reports, translation first, then scale.
    ASSERT_EQ(r.log.size(), 2u);
    EXPECT_EQ(r.log[0].rfind("translate", 0), 0u) << "the translation is reported first";
  }
  PanZoomModel still;
  Reports r;
  r.attach(still);
  // A zero delta changes and reports nothing.
  still.wheel({10, 10}, 0);
  EXPECT_TRUE(r.log.empty());
  EXPECT_EQ(still.scale(), 1);
}

TEST(PanZoom, OnePointerDragMovesByTheDelta) {
  PanZoomModel m;
  m.reset({{5, 5}, 1.5, GestureTransformableEvent::Update, nullptr});
  Reports r;
  r.attach(m);
  // Each update moves by the pointer's offset from the gestureStart point, not from the last
  // update: (110,97) is (10,-3) from the start, so (5,5) becomes (15,2).
  m.gestureStart({100, 100});
  m.gestureUpdate({110, 97}, 1);
  m.gestureUpdate({130, 90}, 1);
  expectNear(m.translation(), {35, -5});
  EXPECT_EQ(m.scale(), 1.5);
  // The scale is reported on every update, even when it has not changed.
  EXPECT_EQ(r.scales, (std::vector<double>{1.5, 1.5}));
  ASSERT_EQ(r.translations.size(), 2u);
  expectNear(r.translations[0], {15, 2});
  expectNear(r.translations[1], {35, -5});
}

TEST(PanZoom, PinchScalesAboutTheFocalPoint) {
  PanZoomModel m;
  m.gestureStart({100, 100});
  m.gestureUpdate({100, 100}, 2);
  EXPECT_EQ(m.scale(), 2);
  // Scaling by 2 about (100,100) needs a translation of 100 - 2 * 100 = -100 on each axis.
  expectNear(m.translation(), {-100, -100});
  // The content point under the focal point stays there.
  expectNear(m.toViewport({100, 100}), {100, 100});
}

TEST(PanZoom, FlingSlowsDownAndStops) {
  PanZoomModel m;
  Reports r;
  r.attach(m);
  const int steps = runFling(m, {1000, 0});
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(r.translations.size(), 19u);
  // The fling's first frame has nothing before it to measure time from, so it moves nothing.
  EXPECT_EQ(r.translations.front().x, 0) << "the first step has no elapsed time";
  EXPECT_NEAR(m.translation().x, 52, 1.5);
  EXPECT_EQ(m.translation().y, 0);
  EXPECT_FALSE(m.flingScheduled());
  // When the fling stops, the velocity returns to zero.
  EXPECT_EQ(m.velocity(), (Vec2{}));
  // Frames that arrive after the stop change nothing.
  m.frame(frameTime(40));
  EXPECT_EQ(r.translations.size(), 19u);
}

TEST(PanZoom, ZeroVelocitySchedulesNothing) {
  PanZoomModel m;
  m.gestureStart({0, 0});
  m.gestureEnd({0, 0});
  EXPECT_FALSE(m.flingScheduled());
}

TEST(PanZoom, OwnerRecordSetsTheTransformAndEndsAFling) {
  PanZoomModel m;
  m.gestureStart({0, 0});
  m.gestureEnd({800, 300});
  m.frame(frameTime(0));
  ASSERT_TRUE(m.flingScheduled());
  Reports r;
  r.attach(m);
  bool done = false;
  // The record holds the translation, the scale, the event kind and a callback that runs once the
  // record is applied.
  m.reset({{100, 50}, 2, GestureTransformableEvent::Update, [&] {
             done = true;
             EXPECT_EQ(r.log.size(), 2u) << "onDone runs after the reports";
           }});
  EXPECT_TRUE(done);
  // 10 * 2 + 100 = 120 and 10 * 2 + 50 = 70.
  expectNear(m.toViewport({10, 10}), {120, 70});
  ASSERT_EQ(r.log.size(), 2u);
  EXPECT_EQ(r.scales, (std::vector<double>{2}));
  expectNear(r.translations.at(0), {100, 50});
  // Unlike a wheel turn, reset reports the scale before the translation.
  EXPECT_EQ(r.log[0].rfind("scale", 0), 0u);
  EXPECT_FALSE(m.flingScheduled());
  m.frame(frameTime(1));
  expectNear(m.translation(), {100, 50});
}

TEST(PanZoom, TapStopsAFlingAndReportsWhereItWentDown) {
  PanZoomModel m;
  Reports r;
  r.attach(m);
  m.gestureStart({0, 0});
  m.gestureEnd({0, -2000});
  m.frame(frameTime(0));
  m.frame(frameTime(1));
  const Vec2 stoppedAt = m.translation();
  // tapDown stops the fling, so the next frame leaves the translation where it was; tap then
  // reports the tapDown point.
  m.tapDown({40, 60});
  EXPECT_FALSE(m.flingScheduled());
  m.frame(frameTime(2));
  expectNear(m.translation(), stoppedAt);
  m.tap();
  EXPECT_EQ(r.log.back(), "tap 40.000000,60.000000");
}

TEST(PanZoom, GestureStartEndsAFlingAndTheNextReleaseStartsFresh) {
  PanZoomModel m;
  m.gestureStart({0, 0});
  m.gestureEnd({1000, 0});
  m.frame(frameTime(0));
  m.frame(frameTime(1));
  m.gestureStart({0, 0});
  EXPECT_FALSE(m.flingScheduled());
  // A much later release measures its first step from its own first frame, not the old fling's.
  const double x = m.translation().x;
  m.gestureEnd({1000, 0});
  // This is the new fling's first frame, so no time has passed for it and x is unchanged, although
  // 500 frames have gone by.
  m.frame(frameTime(500));
  EXPECT_EQ(m.translation().x, x);
}

}  // namespace
