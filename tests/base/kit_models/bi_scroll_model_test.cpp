/*
 * Tests of BidirectionalScrollModel. Content and viewport sizes set the scroll range, and pan
 * calls drag the offset within it. panEnd with a nonzero velocity starts a fling, and flingFrame
 * advances it with growing times until it returns false. scrollBy applies wheel deltas. Pan
 * updates and wheel turns report the clamped offset through onScroll, while jumpTo sets the offset
 * unclamped and reports nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/kit_models/bidirectional_scroll_model.h"

namespace {

using kit::Vec2;

// With the default 400 by 300 viewport, 1000 by 800 content scrolls from 0 to 600 across and from
// 0 to 500 down.
BidirectionalScrollModel makeModel(Vec2 content, Vec2 viewport = {400, 300}) {
  BidirectionalScrollModel m;
  m.setContentSize(content);
  m.setViewportSize(viewport);
  return m;
}

// Two updates give two onScroll reports; moving the pointer by `by` moves the offset by minus
// `by`, within the range.
void drag(BidirectionalScrollModel& m, Vec2 from, Vec2 by) {
  m.panDown(from);
  m.panUpdate(from + by * 0.5);
  m.panUpdate(from + by);
}

// Runs a fling to its end at 60 frames per second; returns the number of frames.
int finishFling(BidirectionalScrollModel& m) {
  int frames = 0;
  // Frame k passes k/60 seconds; the loop ends when flingFrame returns false, or at 10000 frames.
  while (m.flingFrame(++frames / 60.0) && frames < 10000) {
  }
  return frames;
}

TEST(BiScroll, DragsStayWithinTheContent) {
  // Example: dragging left by 700 asks for offset 700, which is held at 600. Content 200 wide is
  // narrower than the 400 viewport, so x stays 0 while y follows the drag.
  struct Case {
    const char* name;
    Vec2 content;
    Vec2 by;
    Vec2 offset;
  } cases[] = {
      {"left 700 stops at the right edge", {1000, 800}, {-700, 0}, {600, 0}},
      {"up 600 stops at the bottom edge", {1000, 800}, {0, -600}, {0, 500}},
      {"right and down stay at the origin", {1000, 800}, {50, 80}, {0, 0}},
      {"inside the range", {1000, 800}, {-120, -45}, {120, 45}},
      {"narrow content never scrolls across", {200, 800}, {-100, -100}, {0, 100}},
  };
  for (const Case& c : cases) {
    BidirectionalScrollModel m = makeModel(c.content);
    std::vector<Vec2> reports;
    m.onScroll = [&](Vec2 o) { reports.push_back(o); };
    drag(m, {200, 150}, c.by);
    EXPECT_EQ(m.offset(), c.offset) << c.name;
    ASSERT_EQ(reports.size(), 2u) << c.name;
    EXPECT_EQ(reports.back(), c.offset) << c.name;
  }
}

TEST(BiScroll, DraggingBackRespondsAtOnceAfterALimit) {
  BidirectionalScrollModel m = makeModel({1000, 800});
  m.panDown({200, 150});
  m.panUpdate({300, 150});  // beyond the origin: stays at 0
  m.panUpdate({250, 150});  // back by 50 from the last pointer position
  // No overscroll builds up while the offset is held at the limit, so the reversal moves the
  // offset at once.
  EXPECT_EQ(m.offset(), (Vec2{50, 0}));
}

// Each fling covers 300, the viewport's shorter side, in the direction of the velocity, whatever
// its speed: -1000 from 100 ends at 400. The diagonal case splits 300 as 3:4 into 180 and 240.
// From 500, the edge stops it at 600.
TEST(BiScroll, FlingTravelsTheShorterSide) {
  struct Case {
    const char* name;
    Vec2 start;  // offset before the fling
    Vec2 velocity;
    Vec2 offset;
  } cases[] = {
      {"left", {100, 0}, {-1000, 0}, {400, 0}},
      {"left, stopped by the edge", {500, 0}, {-2500, 0}, {600, 0}},
      {"up", {0, 100}, {0, -400}, {0, 400}},
      {"diagonal", {0, 0}, {-3000, -4000}, {180, 240}},
  };
  for (const Case& c : cases) {
    BidirectionalScrollModel m = makeModel({1000, 800});
    m.jumpTo(c.start);
    m.panDown({200, 150});
    // panEnd returns true when it starts a fling.
    ASSERT_TRUE(m.panEnd(c.velocity)) << c.name;
    EXPECT_TRUE(m.isFlinging());
    const int frames = finishFling(m);
    EXPECT_GT(frames, 1) << c.name;
    EXPECT_FALSE(m.isFlinging());
    EXPECT_NEAR(m.offset().x, c.offset.x, 1e-9) << c.name;
    EXPECT_NEAR(m.offset().y, c.offset.y, 1e-9) << c.name;
  }
}

TEST(BiScroll, FasterReleaseCoversTheDistanceSooner) {
  BidirectionalScrollModel slow = makeModel({1000, 800});
  BidirectionalScrollModel fast = makeModel({1000, 800});
  slow.panEnd({-200, 0});
  fast.panEnd({-5000, 0});
  slow.flingFrame(0.05);
  fast.flingFrame(0.05);
  // Both flings aim 300 away, but after 0.05 s the faster one has covered more.
  EXPECT_GT(fast.offset().x, slow.offset().x);
}

TEST(BiScroll, ZeroSpeedReleaseLeavesThePosition) {
  BidirectionalScrollModel m = makeModel({1000, 800});
  drag(m, {200, 150}, {-50, -50});
  // A zero release velocity starts nothing, so later frames return false and the drag's 50,50
  // stays.
  EXPECT_FALSE(m.panEnd({0, 0}));
  EXPECT_FALSE(m.isFlinging());
  EXPECT_FALSE(m.flingFrame(0.5));
  EXPECT_EQ(m.offset(), (Vec2{50, 50}));
}

TEST(BiScroll, JumpToIgnoresLimitsAndReportsNothing) {
  BidirectionalScrollModel m = makeModel({1000, 800});
  int reports = 0;
  m.onScroll = [&](Vec2) { ++reports; };
  m.jumpTo({50, 20});
  // position() is the negated offset.
  EXPECT_EQ(m.position(), (Vec2{-50, -20}));
  m.jumpTo({-30, 900});
  // -30 is below zero and 900 is past the 500 maximum, yet both are kept.
  EXPECT_EQ(m.offset(), (Vec2{-30, 900}));
  EXPECT_EQ(reports, 0);
}

TEST(BiScroll, PressStopsAFling) {
  BidirectionalScrollModel m = makeModel({1000, 800});
  m.panDown({200, 150});
  m.panEnd({-1000, 0});
  m.flingFrame(0.03);
  const Vec2 at = m.offset();
  EXPECT_GT(at.x, 0);
  // Any press stops a running fling. The next frame returns false and the offset stays where the
  // 0.03 s frame left it.
  m.panDown({10, 10});
  EXPECT_FALSE(m.isFlinging());
  EXPECT_FALSE(m.flingFrame(0.2));
  EXPECT_EQ(m.offset(), at);
}

}  // namespace

namespace {

// A wheel turn moves the offset by its delta within the content, ends a fling and reports.
TEST(BiScroll, AWheelTurnScrollsWithinTheContentAndStopsAFling) {
  // Example: from 450, a delta of 120 asks for 570, which is held at the 500 maximum.
  const struct {
    const char* name;
    Vec2 start;
    Vec2 delta;
    Vec2 offset;
  } cases[] = {
      {"down", {0, 0}, {0, 120}, {0, 120}},
      {"sideways", {100, 0}, {60, 0}, {160, 0}},
      {"past the bottom stops there", {0, 450}, {0, 120}, {0, 500}},
      {"past the top stops there", {0, 50}, {0, -120}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BidirectionalScrollModel m = makeModel({1000, 800});
    std::vector<Vec2> reports;
    m.onScroll = [&](Vec2 o) { reports.push_back(o); };
    m.jumpTo(c.start);
    // The drag and release start a fling, so the test can show that scrollBy ends it.
    drag(m, {200, 200}, {-50, -50});
    ASSERT_TRUE(m.panEnd({-2000, 0}));
    // The start offset is set again, after the drag moved it, so the wheel case begins from its
    // own start.
    m.jumpTo(c.start);
    reports.clear();
    m.scrollBy(c.delta);
    EXPECT_FALSE(m.isFlinging());
    EXPECT_EQ(m.offset().x, c.offset.x);
    EXPECT_EQ(m.offset().y, c.offset.y);
    // One wheel turn gives exactly one report, carrying the clamped offset.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports.back().y, c.offset.y);
  }
}

}  // namespace
