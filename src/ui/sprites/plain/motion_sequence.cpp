/*
 * Builds a two-part sequence, nesting longer lists to the right, and maps the sequence's progress
 * onto one part at a time.
 */
#include "ui/sprites/plain/motion_sequence.h"

#include <algorithm>
#include <stdexcept>

double MotionSequence::totalDuration(const std::vector<std::unique_ptr<MotionInterval>>& motions) {
  if (motions.size() < 2) throw std::invalid_argument("a motion sequence needs at least two motions");
  double total = 0;
  for (const auto& motion : motions) total += motion->duration();
  return total;
}

MotionSequence::MotionSequence(std::vector<std::unique_ptr<MotionInterval>> motions)
    : MotionInterval(totalDuration(motions)) {
  a_ = std::move(motions.front());
  if (motions.size() == 2) {
    b_ = std::move(motions[1]);
  } else {
    std::vector<std::unique_ptr<MotionInterval>> rest;
    for (std::size_t i = 1; i < motions.size(); ++i) rest.push_back(std::move(motions[i]));
    b_ = std::make_unique<MotionSequence>(std::move(rest));
  }
  const double total = a_->duration() + b_->duration();
  // Durations 1 and 3 give split 0.25; all-zero durations give 1.
  split_ = total > 0 ? a_->duration() / total : 1.0;
}

void MotionSequence::update(double t) {
  if (t < split_) {
    a_->advanceTo(split_ > 0 ? std::clamp(t / split_, 0.0, 1.0) : 1.0);
  } else if (t >= 1) {
    // Finishing both parts applies each end state once, because finish ignores a part that is
    // already finished.
    a_->finish();
    b_->finish();
  } else {
    a_->finish();
    // Rescales [split, 1) onto [0, 1) for the second part: with split 0.25, t 0.625 gives 0.5.
    b_->advanceTo(split_ < 1 ? std::clamp(1 - (1 - t) / (1 - split_), 0.0, 1.0) : 1.0);
  }
}
