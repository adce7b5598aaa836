// Conversions between Qt points and the plain models' Vec2, and the animation tick they share.
#pragma once

#include <QPointF>

#include "base/kit_models/vec2.h"

namespace kit {

// One animation step per tick, about one per display frame.
inline constexpr int kFrameIntervalMs = 16;

inline Vec2 toVec(QPointF p) {
  return {p.x(), p.y()};
}
inline QPointF toPoint(Vec2 v) {
  return {v.x, v.y};
}

}  // namespace kit
