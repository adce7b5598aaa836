// Release velocity of a pointer from its recent positions, for flings.
//
// A least-squares line through the samples of the last 100 ms; a pointer that rested for more than
// 40 ms before release has no velocity. Speeds below 50 px/s count as none and are capped at
// 8000 px/s, the usual fling limits of touch toolkits.
#pragma once

#include <cstdint>
#include <vector>

#include "base/kit_models/vec2.h"

namespace kit {

class VelocityTracker {
 public:
  static constexpr std::int64_t kHorizonMs = 100;
  static constexpr std::int64_t kAssumeStoppedMs = 40;
  static constexpr double kMinFlingVelocity = 50;
  static constexpr double kMaxFlingVelocity = 8000;

  void reset() { samples_.clear(); }
  void add(std::int64_t timeMs, Vec2 position);
  // Velocity in pixels per second at release time `nowMs`.
  Vec2 velocity(std::int64_t nowMs) const;

 private:
  struct Sample {
    std::int64_t t;
    Vec2 p;
  };
  std::vector<Sample> samples_;
};

}  // namespace kit
