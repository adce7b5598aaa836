// A cubic timing curve from (0, 0) to (1, 1) through two control points, as easing curves are
// usually given. Plain C++.
//
// The curve is parametric: x(u) and y(u) are cubics in u. Easing asks for y at a given x, so
// `transform` first solves x(u) = x for u (Newton steps, falling back to bisection where the slope
// is flat) and then evaluates y(u). Qt's QEasingCurve holds such a curve too
// (addCubicBezierSegment); this class is kept for its stated precision (x solved to 1e-9, which
// its tests check against the parametric definition). Qt's preset InOutCubic is another curve.
#pragma once

class CubicBezier {
 public:
  constexpr CubicBezier(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  // y at x; x outside [0, 1] is clamped, and 0 and 1 map to themselves exactly.
  double transform(double x) const;

  // The curve's point at parameter u, for checks against the definition.
  double xAt(double u) const { return evaluate(x1_, x2_, u); }
  double yAt(double u) const { return evaluate(y1_, y2_, u); }

  // The ease-in-out cubic of the map's pulse: (0.645, 0.045), (0.355, 1.0).
  static const CubicBezier& easeInOutCubic();

 private:
  static double evaluate(double a, double b, double u) {
    // Bernstein form with the end points 0 and 1.
    const double v = 1 - u;
    return 3 * a * v * v * u + 3 * b * v * u * u + u * u * u;
  }
  static double slope(double a, double b, double u) {
    const double v = 1 - u;
    return 3 * a * v * v + 6 * (b - a) * v * u + 3 * (1 - b) * u * u;
  }

  double x1_, y1_, x2_, y2_;
};
