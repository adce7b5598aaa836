/*
 * Keeps a pointer's positions of the last 100 ms and fits a line through them for its release
 * velocity, which is zeroed when slow or stale and capped in length.
 */
#include "base/kit_models/velocity_tracker.h"

#include <algorithm>

namespace kit {

void VelocityTracker::add(std::int64_t timeMs, Vec2 position) {
  samples_.push_back({timeMs, position});
  // Assumes the samples come in time order: the first within 100 ms of the newest starts the kept
  // ones.
  const auto old = std::find_if(samples_.begin(), samples_.end(),
                                [&](const Sample& s) { return timeMs - s.t <= kHorizonMs; });
  samples_.erase(samples_.begin(), old);
}

Vec2 VelocityTracker::velocity(std::int64_t nowMs) const {
  if (samples_.size() < 2 || nowMs - samples_.back().t > kAssumeStoppedMs) return {};
  // Least-squares slope of position over time, per axis.
  const double n = static_cast<double>(samples_.size());
  double st = 0, sx = 0, sy = 0;
  for (const Sample& s : samples_) {
    st += static_cast<double>(s.t);
    sx += s.p.x;
    sy += s.p.y;
  }
  const double mt = st / n, mx = sx / n, my = sy / n;
  double stt = 0, stx = 0, sty = 0;
  for (const Sample& s : samples_) {
    const double dt = static_cast<double>(s.t) - mt;
    stt += dt * dt;
    stx += dt * (s.p.x - mx);
    sty += dt * (s.p.y - my);
  }
  // All samples share one time stamp, so there is no slope.
  if (stt <= 0) return {};
  Vec2 v{stx / stt * 1000.0, sty / stt * 1000.0};
  const double speed = v.length();
  if (speed < kMinFlingVelocity) return {};
  // Scales both axes alike, so the direction stays: 10000 px/s becomes 8000.
  if (speed > kMaxFlingVelocity) v = v * (kMaxFlingVelocity / speed);
  return v;
}

}  // namespace kit
