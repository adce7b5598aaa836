// The time course of a fling from 0 to 1: a critically damped spring (mass 1, stiffness 500), started
// with a given velocity in units per second, done once it is within 0.01 of 1, where it rests.
#pragma once

namespace kit {

class FlingSpring {
 public:
  static constexpr double kStiffness = 500;
  static constexpr double kTolerance = 0.01;
  // A fling that has not settled after this long is taken as done.
  static constexpr double kMaxSeconds = 10;

  explicit FlingSpring(double velocity);
  // Value after `seconds`; exactly 1 once done.
  double value(double seconds) const;
  bool isDone(double seconds) const;

 private:
  double raw(double seconds) const;
  double rate_;   // sqrt(stiffness / mass)
  double coeff_;  // initial velocity less the rate
};

}  // namespace kit
