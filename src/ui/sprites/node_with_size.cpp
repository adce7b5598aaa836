/*
 * Places a sized node's rectangle relative to its pivot, for hit tests and for painting.
 */
#include "ui/sprites/node_with_size.h"

#include <QtGui/QPainter>

bool NodeWithSize::isPointInside(QPointF point) const {
  // Size 100 × 40 at pivot (0.5, 0.5): x lies in [-50, 50) and y in [-20, 20).
  const double left = -size_.width() * pivot_.x();
  const double top = -size_.height() * pivot_.y();
  return left <= point.x() && point.x() < left + size_.width() && top <= point.y() &&
         point.y() < top + size_.height();
}

void NodeWithSize::applyTransformForPivot(QPainter& painter) const {
  if (pivot_.isNull()) return;
  painter.translate(-size_.width() * pivot_.x(), -size_.height() * pivot_.y());
}
