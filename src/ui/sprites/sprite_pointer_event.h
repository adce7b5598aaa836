// A pointer event as the sprite box routes it to its nodes.
#pragma once

#include <QtCore/QPointF>

struct SpritePointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int pointer = 0;   // which pointer (the mouse is 0)
  QPointF position;  // in the box's own coordinates
};
