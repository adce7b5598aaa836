// Translation and uniform scale of a pan-and-zoom view, driven by gestures, the wheel, a fling and the
// owner's records. Plain: every time stamp is passed in, so the physics is testable without a clock.
//
// A content point p is drawn at translation + scale * p. Nothing is bounded: neither gestures, the
// wheel nor a fling limit the translation or the scale (the wheel only never flips the scale).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/kit_models/gesture_transformable_data.h"
#include "base/kit_models/vec2.h"

class PanZoomModel {
 public:
  // Reports, in the order the view makes its changes.
  std::function<void(kit::Vec2)> onTranslate;
  std::function<void(double)> onScale;
  std::function<void(kit::Vec2)> onTap;
  std::function<void(kit::Vec2)> onDoubleTap;

  kit::Vec2 translation() const { return translation_; }
  double scale() const { return scale_; }
  // View point of a content point, and the content point under a view point.
  kit::Vec2 toViewport(kit::Vec2 content) const { return translation_ + content * scale_; }
  kit::Vec2 fromViewport(kit::Vec2 view) const { return (view - translation_) / scale_; }

  // Pinch or drag, positions in the view's own coordinates; `relativeScale` is the span ratio since
  // the start (1 for one pointer). `velocity` is in pixels per second.
  void gestureStart(kit::Vec2 focal);
  void gestureUpdate(kit::Vec2 focal, double relativeScale);
  void gestureEnd(kit::Vec2 velocity);

  // One wheel step at a view position; dy > 0 zooms out, dy < 0 in, 5 % per unit.
  void wheel(kit::Vec2 position, double dy);

  // Tap-down halts a fling; tap and doubleTap report where the last tap went down.
  void tapDown(kit::Vec2 position);
  void tap();
  void doubleTap();

  // Applies an owner's record at once, ending any fling.
  void reset(const GestureTransformableData& data);

  // Fling: while flingScheduled(), the view calls frame() once per frame with a monotonic time
  // stamp. The first step after a release only damps the speed (it has no elapsed time yet).
  bool flingScheduled() const { return scheduled_; }
  kit::Vec2 velocity() const { return velocity_; }
  void frame(std::int64_t timeMs);
  void stopMoving();

  // Speed below which a fling ends, pixels per second.
  static constexpr double kStopSpeed = 15;
  static constexpr double kFrameDamping = 0.8;
  // The wheel factor never goes below this, so the scale stays positive.
  static constexpr double kMinWheelFactor = 0.05;

 private:
  void scheduleUpdate(std::optional<std::int64_t> insideFrameAt);
  void unscheduleUpdate();
  void reportTranslate() {
    if (onTranslate) onTranslate(translation_);
  }
  void reportScale() {
    if (onScale) onScale(scale_);
  }

  kit::Vec2 translation_;
  double scale_ = 1;
  kit::Vec2 startFocal_;
  kit::Vec2 startScene_;
  kit::Vec2 startTranslation_;
  double startScale_ = 1;
  kit::Vec2 velocity_;
  bool scheduled_ = false;
  std::optional<std::int64_t> lastFrameTime_;
  kit::Vec2 lastTapPosition_;
};
