#include "base/kit_models/fling_spring.h"

#include <cmath>

namespace kit {

// x(t) = 1 - (1 + (r - v0) t) e^(-r t): x(0) = 0, x'(0) = v0, settling at 1.
FlingSpring::FlingSpring(double velocity) : rate_(std::sqrt(kStiffness)), coeff_(velocity - rate_) {}

double FlingSpring::raw(double seconds) const {
  return 1 - (1 - coeff_ * seconds) * std::exp(-rate_ * seconds);
}

bool FlingSpring::isDone(double seconds) const {
  return seconds >= kMaxSeconds || std::abs(raw(seconds) - 1) < kTolerance;
}

double FlingSpring::value(double seconds) const {
  return isDone(seconds) ? 1.0 : raw(seconds);
}

}  // namespace kit
