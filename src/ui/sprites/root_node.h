// The root of a sprite scene: 2000 × 2000 with its origin at the top-left. It takes pointer
// events and never paints itself.
#pragma once

#include "ui/sprites/node_with_size.h"

class RootNode : public NodeWithSize {
 public:
  RootNode() : NodeWithSize(QSizeF(2000, 2000), QPointF(0, 0)) { setUserInteractionEnabled(true); }
  bool isRootNode() const override { return true; }
};
