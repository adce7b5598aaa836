/*
 * Paints a placeholder widget as an outlined box crossed by both diagonals, in the palette's
 * debugMissing colour.
 */
#include "ui/shell/red_placeholder.h"

#include <QtGui/QPainter>

#include "ui/kit/theme_palette.h"

RedPlaceholder::RedPlaceholder(QWidget* parent) : QWidget(parent) {
  setObjectName("placeholder");
}

void RedPlaceholder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette::debugMissing, 2));
  // The 2-pixel pen straddles the path, so a 1-pixel inset keeps the stroke inside; a 400×400
  // widget gives the box (1,1) to (399,399).
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.drawRect(box);
  painter.drawLine(box.topLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomLeft());
}
