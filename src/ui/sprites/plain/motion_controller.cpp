/*
 * Holds a node's running motions: run shows each one at progress 0 at once, and step drops those
 * that finish.
 */
#include "ui/sprites/plain/motion_controller.h"

void MotionController::run(std::unique_ptr<MotionInterval> motion) {
  motion->update(0);
  motions_.push_back(std::move(motion));
}

void MotionController::step(double dt) {
  for (std::size_t i = motions_.size(); i-- > 0;) {
    motions_[i]->step(dt);
    if (motions_[i]->finished()) motions_.erase(motions_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
