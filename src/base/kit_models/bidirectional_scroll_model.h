// Position of a content dragged and flung inside a smaller viewport on both axes at once. Plain.
//
// The content's top-left corner sits at position (x, y) inside the viewport; the scroll offset is
// (-x, -y). Drags and flings keep the offset between 0 and content - viewport on each axis (0 where
// the content is the smaller); jumpTo places it anywhere.
#pragma once

#include <functional>
#include <optional>

#include "base/kit_models/fling_spring.h"
#include "base/kit_models/vec2.h"

class BidirectionalScrollModel {
 public:
  // Called with the scroll offset after every drag and fling step.
  std::function<void(kit::Vec2)> onScroll;

  // The content is measured once; until then it counts as empty.
  void setContentSize(kit::Vec2 size) { content_ = size; }
  bool isMeasured() const { return content_.has_value(); }
  kit::Vec2 contentSize() const { return content_.value_or(kit::Vec2{}); }
  void setViewportSize(kit::Vec2 size) { viewport_ = size; }
  kit::Vec2 viewportSize() const { return viewport_; }

  kit::Vec2 position() const { return pos_; }
  kit::Vec2 offset() const { return {-pos_.x, -pos_.y}; }
  // The nearest allowed position to a wanted one.
  kit::Vec2 limit(kit::Vec2 wanted) const;

  // Drag, local pointer positions. A pan down ends a running fling.
  void panDown(kit::Vec2 pointer);
  void panUpdate(kit::Vec2 pointer);
  // Starts a fling over the viewport's shorter side in the release direction; a release without
  // speed starts nothing. Returns whether a fling runs.
  bool panEnd(kit::Vec2 velocity);

  // Fling time course: call flingFrame with the seconds since panEnd until it returns false.
  bool isFlinging() const { return flinging_; }
  bool flingFrame(double seconds);

  // Places the content at -offset without limits and without reporting.
  void jumpTo(kit::Vec2 offset) { pos_ = {-offset.x, -offset.y}; }
  // Moves the offset by `delta` (a wheel turn) within the limits, ending a fling, and reports it.
  void scrollBy(kit::Vec2 delta);

 private:
  void moveTo(kit::Vec2 wanted);

  std::optional<kit::Vec2> content_;
  kit::Vec2 viewport_;
  kit::Vec2 pos_;
  kit::Vec2 last_;  // last pointer position while dragging; the start position while flinging
  bool flinging_ = false;
  kit::Vec2 flingTarget_;  // displacement at the end of the fling
  std::optional<kit::FlingSpring> spring_;
};
