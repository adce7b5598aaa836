/*
 * Tracks a pan-zoom transform driven by pinch gestures, wheel turns, taps and an inertial glide.
 * Gestures and wheel turns snapshot the starting focal point, scene point, translation and scale,
 * then derive the new transform from that snapshot. gestureEnd keeps the release velocity and
 * schedules frames. Each frame damps the velocity and shifts the translation until the speed falls
 * below the stop speed. Callbacks report scale, translation and tap positions.
 */
#include "base/kit_models/pan_zoom_model.h"

#include <algorithm>
#include <cmath>

using kit::Vec2;

void PanZoomModel::gestureStart(Vec2 focal) {
  stopMoving();
  startFocal_ = focal;
  startScene_ = fromViewport(focal);
  startTranslation_ = translation_;
  startScale_ = scale_;
}

void PanZoomModel::gestureUpdate(Vec2 focal, double relativeScale) {
  if (onScale) onScale(startScale_ * relativeScale);
  // The content point that was under the focal point at the start stays under it while it moves.
  translation_ =
      startTranslation_ - startScene_ * ((relativeScale - 1) * startScale_) + (focal - startFocal_);
  scale_ = startScale_ * relativeScale;
  reportTranslate();
}

void PanZoomModel::gestureEnd(Vec2 velocity) {
  velocity_ = velocity;
  if (velocity_.length() > 0) scheduleUpdate(std::nullopt);
}

void PanZoomModel::wheel(Vec2 position, double dy) {
  if (dy == 0) return;
  startFocal_ = position;
  startScene_ = fromViewport(position);
  startTranslation_ = translation_;
  startScale_ = scale_;
  scale_ = startScale_ * std::max(1 - 0.05 * dy, kMinWheelFactor);
  // Zooms about the cursor, keeping the content point under `position` in place. With scale 1, dy
  // 2 and kMinWheelFactor below 0.9, the factor is 0.9. Translation 0 at position (100, 0) then
  // becomes (10, 0).
  translation_ = position - ((position - startTranslation_) / startScale_) * scale_;
  reportTranslate();
  reportScale();
}

void PanZoomModel::tapDown(Vec2 position) {
  lastTapPosition_ = position;
  stopMoving();
}

void PanZoomModel::tap() {
  if (onTap) onTap(lastTapPosition_);
}

void PanZoomModel::doubleTap() {
  if (onDoubleTap) onDoubleTap(lastTapPosition_);
}

void PanZoomModel::reset(const GestureTransformableData& data) {
  startFocal_ = {};
  startScene_ = {};
  translation_ = data.translation;
  scale_ = data.scale;
  if (scheduled_) stopMoving();
  velocity_ = {};
  lastFrameTime_.reset();
  reportScale();
  reportTranslate();
  if (data.onDone) data.onDone();
}

void PanZoomModel::scheduleUpdate(std::optional<std::int64_t> insideFrameAt) {
  scheduled_ = true;
  if (insideFrameAt) lastFrameTime_ = insideFrameAt;
}

void PanZoomModel::unscheduleUpdate() {
  scheduled_ = false;
  lastFrameTime_.reset();
}

void PanZoomModel::stopMoving() {
  velocity_ = {};
  unscheduleUpdate();
}

void PanZoomModel::frame(std::int64_t timeMs) {
  if (!scheduled_) return;
  scheduled_ = false;  // one step per scheduling
  if (!lastFrameTime_) lastFrameTime_ = timeMs;
  // After gestureEnd no frame time is stored, so the first frame gets dt 0 and damps the velocity
  // without moving anything.
  const double dt = static_cast<double>(timeMs - *lastFrameTime_) / 1000.0;
  if (velocity_.length() == 0) {
    stopMoving();
    return;
  }
  const auto damp = [](double v) {
    v *= kFrameDamping;
    return std::abs(v) < 0.1 ? 0.0 : v;
  };
  velocity_ = {damp(velocity_.x), damp(velocity_.y)};
  translation_ = translation_ + velocity_ * dt;
  reportTranslate();
  if (velocity_.length() >= kStopSpeed) {
    scheduleUpdate(timeMs);
  } else {
    stopMoving();
  }
}
