// A motion that only waits. Plain C++.
#pragma once

#include "ui/sprites/plain/motion_interval.h"

class MotionDelay : public MotionInterval {
 public:
  explicit MotionDelay(double duration) : MotionInterval(duration) {}
  void update(double) override {}
};
