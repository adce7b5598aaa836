#include <gtest/gtest.h>

#include "base/kit_models/velocity_tracker.h"

namespace {

using kit::Vec2;
using kit::VelocityTracker;

TEST(VelocityTracker, ReleaseVelocityFromRecentMoves) {
  struct Case {
    const char* name;
    double pxPerMs;       // steady pointer speed along x
    std::int64_t restMs;  // pause between the last move and the release
    double expected;      // px/s
  } cases[] = {
      {"steady drag", 1.0, 0, 1000},
      {"rested before release", 1.0, 50, 0},
      {"too slow to fling", 0.02, 0, 0},
      {"capped", 20.0, 0, VelocityTracker::kMaxFlingVelocity},
  };
  for (const Case& c : cases) {
    VelocityTracker t;
    // Old samples beyond the horizon must not bend the estimate.
    t.add(0, {0, 0});
    t.add(10, {500, 0});
    for (std::int64_t ms = 300; ms <= 400; ms += 8) t.add(ms, {c.pxPerMs * ms, 0});
    const Vec2 v = t.velocity(400 + c.restMs);
    EXPECT_NEAR(v.x, c.expected, 1e-6 * std::max(1.0, c.expected)) << c.name;
    EXPECT_EQ(v.y, 0) << c.name;
  }
}

}  // namespace
