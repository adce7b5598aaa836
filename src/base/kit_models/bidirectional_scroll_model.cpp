/*
 * Moves a content position under drags, wheel turns and flings, clamping each move through limit
 * and reporting the resulting offset. A fling records its start position and a target displacement
 * along the release direction. Each flingFrame then moves to start plus target times the spring's
 * 0-to-1 value, so the total travel equals the viewport's shorter side.
 */
#include "base/kit_models/bidirectional_scroll_model.h"

#include <algorithm>

using kit::Vec2;

namespace {

// Content 1000 wide in a 400 viewport: wanted 50 gives 0, wanted -700 gives -600, and wanted -300
// is kept as is.
double limitAxis(double wanted, double content, double viewport) {
  if (wanted > 0 || content < viewport) return 0;
  if (-wanted + viewport > content) return viewport - content;
  return wanted;
}

}  // namespace

Vec2 BidirectionalScrollModel::limit(Vec2 wanted) const {
  const Vec2 c = contentSize();
  return {limitAxis(wanted.x, c.x, viewport_.x), limitAxis(wanted.y, c.y, viewport_.y)};
}

void BidirectionalScrollModel::moveTo(Vec2 wanted) {
  pos_ = limit(wanted);
  if (onScroll) onScroll(offset());
}

void BidirectionalScrollModel::scrollBy(Vec2 delta) {
  flinging_ = false;
  spring_.reset();
  moveTo(pos_ - delta);
}

void BidirectionalScrollModel::panDown(Vec2 pointer) {
  flinging_ = false;
  spring_.reset();
  last_ = pointer;
}

void BidirectionalScrollModel::panUpdate(Vec2 pointer) {
  const Vec2 wanted = pos_ + (pointer - last_);
  last_ = pointer;
  moveTo(wanted);
}

bool BidirectionalScrollModel::panEnd(Vec2 velocity) {
  const double speed = velocity.length();
  // Without speed the direction is undefined: the content stays where the drag left it.
  if (!(speed > 0)) return false;
  const double side = std::min(viewport_.x, viewport_.y);
  last_ = pos_;
  flingTarget_ = velocity / speed * side;
  flinging_ = true;
  spring_.emplace(speed / 1000.0);
  return true;
}

bool BidirectionalScrollModel::flingFrame(double seconds) {
  if (!flinging_ || !spring_) return false;
  const double v = spring_->value(seconds);
  moveTo(last_ + flingTarget_ * v);
  if (spring_->isDone(seconds)) {
    flinging_ = false;
    spring_.reset();
  }
  return flinging_;
}
