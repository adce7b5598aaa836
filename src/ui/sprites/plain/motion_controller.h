// The running motions of one scene node, stepped once per frame. Plain C++.
//
// Motions step from the last started to the first, and a finished motion leaves the list on the
// step at which it finishes, so removal never disturbs the walk.
#pragma once

#include <memory>
#include <vector>

#include "ui/sprites/plain/motion_interval.h"

class MotionController {
 public:
  // Applies the motion at progress 0 and appends it.
  void run(std::unique_ptr<MotionInterval> motion);
  void step(double dt);

  bool empty() const { return motions_.empty(); }
  std::size_t size() const { return motions_.size(); }

 private:
  std::vector<std::unique_ptr<MotionInterval>> motions_;
};
