// A scene node with a size and a pivot, the pivot given as fractions of the size ((0.5, 0.5) is
// the centre): the node's origin lies at the pivot.
#pragma once

#include <QtCore/QSizeF>

#include "ui/sprites/node.h"

class NodeWithSize : public Node {
 public:
  explicit NodeWithSize(QSizeF size = {}, QPointF pivot = {}) : size_(size), pivot_(pivot) {}

  QSizeF size() const { return size_; }
  void setSize(QSizeF size) { size_ = size; }
  QPointF pivot() const { return pivot_; }
  void setPivot(QPointF pivot) { pivot_ = pivot; }

  // `point` in node space; the left and top edges are inside, the right and bottom ones are not.
  bool isPointInside(QPointF point) const override;
  // Moves the painter's origin from the pivot to the node's top-left corner.
  void applyTransformForPivot(QPainter& painter) const;

 private:
  QSizeF size_;
  QPointF pivot_;
};
