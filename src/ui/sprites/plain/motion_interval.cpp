/*
 * Turns elapsed time into progress for a timed motion, applies the curve, and marks the motion
 * finished at progress 1.
 */
#include "ui/sprites/plain/motion_interval.h"

#include <algorithm>

#include "ui/sprites/plain/cubic_bezier.h"

void MotionInterval::step(double dt) {
  if (firstStep_) {
    firstStep_ = false;
  } else {
    elapsed_ += dt;
  }
  // A zero or negative duration jumps straight to 1.
  advanceTo(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0);
}

void MotionInterval::advanceTo(double t) {
  update(curve_ ? curve_->transform(t) : t);
  if (t >= 1) setFinished();
}

void MotionInterval::finish() {
  if (finished()) return;
  update(1.0);
  setFinished();
}
