#include "ui/sprites/plain/cubic_bezier.h"

#include <cmath>

double CubicBezier::transform(double x) const {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  constexpr double kTolerance = 1e-9;
  // Newton from u = x converges in a few steps for every ordinary easing curve.
  double u = x;
  for (int i = 0; i < 8; ++i) {
    const double error = xAt(u) - x;
    if (std::abs(error) < kTolerance) return yAt(u);
    const double d = slope(x1_, x2_, u);
    if (std::abs(d) < 1e-6) break;
    u -= error / d;
  }
  // Bisection: x(u) is monotonic on [0, 1] for control points with x in [0, 1].
  double lo = 0, hi = 1;
  u = x;
  for (int i = 0; i < 64; ++i) {
    const double value = xAt(u);
    if (std::abs(value - x) < kTolerance) break;
    if (value < x) {
      lo = u;
    } else {
      hi = u;
    }
    u = (lo + hi) / 2;
  }
  return yAt(u);
}

const CubicBezier& CubicBezier::easeInOutCubic() {
  static const CubicBezier curve(0.645, 0.045, 0.355, 1.0);
  return curve;
}
