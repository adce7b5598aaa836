/*
 * Paints a tab by filling one four-point path and masks the widget with the same path, so the
 * child is cut off wherever the fill is.
 */
#include "ui/kit/controls_tab.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QHBoxLayout>

#include "ui/kit/kit_helpers.h"

QPainterPath TabClipper::getClip(const QSizeF& size) {
  const qreal w = size.width();
  const qreal h = size.height();
  QPainterPath path;
  path.moveTo(0, 0);
  path.lineTo(0, h);
  path.lineTo(w, h);
  // The top edge stops 10 short of the right edge, making the right side a slope from (w − 10, 0)
  // down to (w, h).
  path.lineTo(w - 10, 0);
  path.closeSubpath();
  return path;
}

CustomTab::CustomTab(QWidget* child, const QColor& color, QWidget* parent)
    : QWidget(parent), child_(child), color_(color) {
  auto* row = new QHBoxLayout(this);
  kit_detail::flush(row);
  if (child_) row->addWidget(child_, 1, Qt::AlignVCenter);
}

void CustomTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The content is clipped by the same shape as the fill.
  setMask(QRegion(TabClipper::getClip(QSizeF(size())).toFillPolygon().toPolygon()));
}

void CustomTab::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(TabClipper::getClip(QSizeF(size())), color_);
}

#include "moc_controls_tab.cpp"
