// A motion that moves one number from a start to an end value, handing each value to a setter.
// Plain C++.
#pragma once

#include <functional>

#include "ui/sprites/plain/motion_interval.h"

class MotionTween : public MotionInterval {
 public:
  MotionTween(std::function<void(double)> setter, double start, double end, double duration,
              const CubicBezier* curve = nullptr)
      : MotionInterval(duration, curve), setter_(std::move(setter)), start_(start), delta_(end - start) {}

  void update(double t) override { setter_(start_ + delta_ * t); }

 private:
  std::function<void(double)> setter_;
  double start_;
  double delta_;
};
