// Motions one after the other. Plain C++.
//
// A sequence holds two parts; a longer list nests to the right (a, (b, (c, …))). Progress is split
// at the first part's share of the total duration, and a part that a frame jumps past has its end
// state applied once before the next part runs.
#pragma once

#include <memory>
#include <vector>

#include "ui/sprites/plain/motion_interval.h"

class MotionSequence : public MotionInterval {
 public:
  // Two or more motions; fewer throws std::invalid_argument.
  explicit MotionSequence(std::vector<std::unique_ptr<MotionInterval>> motions);

  double split() const { return split_; }
  const MotionInterval& first() const { return *a_; }
  const MotionInterval& second() const { return *b_; }

  void update(double t) override;

 private:
  static double totalDuration(const std::vector<std::unique_ptr<MotionInterval>>& motions);

  std::unique_ptr<MotionInterval> a_;
  std::unique_ptr<MotionInterval> b_;
  double split_ = 1.0;
};
