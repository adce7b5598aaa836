// A motion that runs over a duration, optionally shaped by an easing curve. Plain C++.
//
// The first step after starting leaves the elapsed time at 0, so the first frame shows progress 0
// whatever time passed since the motion was made.
#pragma once

#include "ui/sprites/plain/motion.h"

class CubicBezier;

class MotionInterval : public Motion {
 public:
  explicit MotionInterval(double duration, const CubicBezier* curve = nullptr)
      : duration_(duration), curve_(curve) {}

  double duration() const { return duration_; }
  double elapsed() const { return elapsed_; }

  void step(double dt) override;

  // Applies raw progress t (before the curve): the curve's value is applied, and the motion is
  // finished once t reaches 1.
  void advanceTo(double t);
  // Applies the end state, unless already finished, and marks the motion finished. A part of a
  // sequence that a long frame jumps past thus gets its end applied exactly once.
  void finish();

 private:
  double duration_;
  const CubicBezier* curve_;
  bool firstStep_ = true;
  double elapsed_ = 0;
};
