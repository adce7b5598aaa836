// A record the owner of a GestureTransformable sends to set its transform.
#pragma once

#include <functional>

#include "base/kit_models/vec2.h"

enum class GestureTransformableEvent { Update };

struct GestureTransformableData {
  kit::Vec2 translation;
  double scale = 1;
  GestureTransformableEvent event = GestureTransformableEvent::Update;
  // Run after the record is applied.
  std::function<void()> onDone{};
};
