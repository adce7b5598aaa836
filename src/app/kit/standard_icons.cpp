/*
 * Draws a fixed set of line icons with QPainter: every icon's shapes are written in a 24-unit
 * grid, and paintStandardIcon maps that grid onto the largest square centred in the box. It then
 * sets a round-capped, round-joined pen of 2.2 grid units in the icon colour and no brush before
 * the chosen case draws. Cases that fill change brush or pen themselves, which is safe because the
 * whole painter state is saved before and restored after. StandardIconView is a widget that paints
 * one icon centred in itself, no larger than its given size.
 */
#include "app/kit/standard_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Every icon is designed on a 24-unit grid, like common icon sets, and scaled to its box.
constexpr qreal kGrid = 24;

// Ten points alternate outer and inner radius, 36 degrees apart, starting straight up at -pi/2
// since y grows downward; e.g. point 1 lies on the inner radius at -54 degrees.
QPainterPath star(qreal outer, qreal inner, QPointF c) {
  QPainterPath p;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 == 0 ? outer : inner;
    const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      p.moveTo(pt);
    else
      p.lineTo(pt);
  }
  p.closeSubpath();
  return p;
}

// The arrow is drawn pointing up and rotated about the grid centre: 90 points it right, 180 down,
// 270 left, as Qt rotates clockwise on screen.
void arrow(QPainter& p, qreal angleDeg) {
  p.save();
  p.translate(12, 12);
  p.rotate(angleDeg);
  QPainterPath a;
  a.moveTo(0, -8);
  a.lineTo(7, -1);
  a.lineTo(2.5, -1);
  a.lineTo(2.5, 8);
  a.lineTo(-2.5, 8);
  a.lineTo(-2.5, -1);
  a.lineTo(-7, -1);
  a.closeSubpath();
  // The fill uses the pen colour, which paintStandardIcon has already set to the icon colour, so
  // no colour parameter is needed.
  p.fillPath(a, p.pen().color());
  p.restore();
}

}  // namespace

void paintStandardIcon(QPainter& p, const QRectF& box, StandardIcon icon, const QColor& color) {
  const qreal side = qMin(box.width(), box.height());
  // A box with no width or height draws nothing, which also avoids a zero scale.
  if (side <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // E.g. a 48x32 box gives side 32: the grid origin moves to (8, 0) and one unit becomes 32/24 =
  // 1.33 pixels, so the 2.2-unit pen draws about 2.9 pixels wide.
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / kGrid, side / kGrid);
  // The pen width is in grid units because it is applied after the scale, so strokes thicken and
  // thin with the icon.
  QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case StandardIcon::menu:
      for (qreal y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
      break;
    case StandardIcon::starRounded: {
      // A thinner pen with round joins strokes the filled star, rounding off its sharp points.
      QPen soft(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(soft);
      p.setBrush(color);
      p.drawPath(star(9.5, 4.2, {12, 12.8}));
      break;
    }
    case StandardIcon::close:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case StandardIcon::backChevron: {
      QPen thick(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(thick);
      // Two quadratic curves meet at (7.5, 12) to form the chevron's rounded point.
      QPainterPath c;
      c.moveTo(15, 4.5);
      c.quadTo(9.5, 9.5, 7.5, 12);
      c.quadTo(9.5, 14.5, 15, 19.5);
      p.drawPath(c);
      break;
    }
    case StandardIcon::male:
      p.drawEllipse(QPointF(10, 14), 5.5, 5.5);
      p.drawLine(QPointF(14, 10), QPointF(20, 4));
      p.drawLine(QPointF(14.5, 4), QPointF(20, 4));
      p.drawLine(QPointF(20, 4), QPointF(20, 9.5));
      break;
    case StandardIcon::female:
      p.drawEllipse(QPointF(12, 9), 5.5, 5.5);
      p.drawLine(QPointF(12, 14.5), QPointF(12, 21.5));
      p.drawLine(QPointF(8.5, 18), QPointF(15.5, 18));
      break;
    case StandardIcon::checkCircle:
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.drawPolyline(QPolygonF({{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}}));
      break;
    case StandardIcon::book: {
      QPainterPath b;
      b.moveTo(12, 6.5);
      b.quadTo(8, 4, 3, 5);
      b.lineTo(3, 18.5);
      b.quadTo(8, 17.5, 12, 20);
      b.quadTo(16, 17.5, 21, 18.5);
      b.lineTo(21, 5);
      b.quadTo(16, 4, 12, 6.5);
      b.lineTo(12, 20);
      p.drawPath(b);
      break;
    }
    case StandardIcon::arrowUp:
      arrow(p, 0);
      break;
    case StandardIcon::arrowRight:
      arrow(p, 90);
      break;
    case StandardIcon::arrowDown:
      arrow(p, 180);
      break;
    case StandardIcon::arrowLeft:
      arrow(p, 270);
      break;
    // The pen is switched off so only the filled shape shows; the stroker turns the two crossing
    // lines into a 2.2-wide outline, and subtracting it cuts a see-through cross out of the disc.
    case StandardIcon::clear: {
      p.setPen(Qt::NoPen);
      QPainterPath disc;
      disc.addEllipse(QPointF(12, 12), 10, 10);
      QPainterPath cross;
      QPainterPathStroker stroker;
      stroker.setWidth(2.2);
      stroker.setCapStyle(Qt::RoundCap);
      QPainterPath lines;
      lines.moveTo(8, 8);
      lines.lineTo(16, 16);
      lines.moveTo(16, 8);
      lines.lineTo(8, 16);
      cross = stroker.createStroke(lines);
      p.fillPath(disc.subtracted(cross), color);
      break;
    }
    case StandardIcon::removeCircle: {
      QPainterPath disc;
      disc.addEllipse(QPointF(12, 12), 10, 10);
      QPainterPath bar;
      // The bar, 10 by 2.2 from y 10.9, is centred on y 12 and cut out of the disc.
      bar.addRoundedRect(QRectF(7, 10.9, 10, 2.2), 1.1, 1.1);
      p.fillPath(disc.subtracted(bar), color);
      break;
    }
    case StandardIcon::refresh: {
      // Three quarters of a circle, the arrow head at its open end.
      p.drawArc(QRectF(4.5, 4.5, 15, 15), 90 * 16, 270 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPolygon(QPolygonF({{12, 1.5}, {17, 4.5}, {12, 7.5}}));
      break;
    }
    case StandardIcon::done:
      p.drawPolyline(QPolygonF({{4.5, 12.5}, {9.5, 17.5}, {19.5, 6.5}}));
      break;
    case StandardIcon::error:
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.drawLine(QPointF(12, 7), QPointF(12, 13));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      // The dot is filled with the pen off, so its size does not depend on the pen width.
      p.drawEllipse(QPointF(12, 16.5), 1.3, 1.3);
      break;
    case StandardIcon::filterAlt: {
      QPainterPath funnel;
      funnel.moveTo(3.5, 5);
      funnel.lineTo(20.5, 5);
      funnel.lineTo(14, 12.5);
      funnel.lineTo(14, 19);
      funnel.lineTo(10, 20.5);
      funnel.lineTo(10, 12.5);
      funnel.closeSubpath();
      p.setBrush(color);
      p.drawPath(funnel);
      break;
    }
    case StandardIcon::accountTree: {
      p.drawPolyline(QPolygonF({{9, 6.5}, {15, 6.5}}));
      p.drawPolyline(QPolygonF({{12, 6.5}, {12, 17.5}, {15, 17.5}}));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      // The three filled rounded boxes are the tree's nodes; the polylines drawn before join them.
      for (const QRectF& box : {QRectF(2.5, 3.5, 7, 6), QRectF(14.5, 3.5, 7, 6), QRectF(14.5, 14.5, 7, 6)})
        p.drawRoundedRect(box, 1, 1);
      break;
    }
    case StandardIcon::brokenImage:
      p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
      p.drawPolyline(QPolygonF({{3.5, 16}, {8.5, 11}, {11, 13.5}, {13, 10.5}, {11.5, 8}, {14.5, 4.5}}));
      p.drawEllipse(QPointF(16.5, 9), 1.5, 1.5);
      break;
    case StandardIcon::envelope:
      p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 1.5, 1.5);
      p.drawPolyline(QPolygonF({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
      break;
    case StandardIcon::lock:
      p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 1.5, 1.5);
      // The shackle is the upper half of an 8x10 ellipse; the two short lines carry its ends down
      // to the body's top at 10.5.
      p.drawArc(QRectF(8, 3.5, 8, 10), 0, 180 * 16);
      p.drawLine(QPointF(8, 8.5), QPointF(8, 10.5));
      p.drawLine(QPointF(16, 8.5), QPointF(16, 10.5));
      p.drawLine(QPointF(12, 14.5), QPointF(12, 16.5));
      break;
    case StandardIcon::person:
      p.drawEllipse(QPointF(12, 8), 4, 4);
      // The shoulders are the top half of an ellipse centred at y 20, so only its upper arc falls
      // inside the grid.
      p.drawArc(QRectF(4.5, 14, 15, 12), 0, 180 * 16);
      break;
    case StandardIcon::eye:
    case StandardIcon::eyeCrossed: {
      QPainterPath lids;
      lids.moveTo(2.5, 12);
      lids.quadTo(12, 2, 21.5, 12);
      lids.quadTo(12, 22, 2.5, 12);
      p.drawPath(lids);
      p.drawEllipse(QPointF(12, 12), 3, 3);
      // The crossed eye is the same eye with one added diagonal.
      if (icon == StandardIcon::eyeCrossed) p.drawLine(QPointF(4, 20), QPointF(20, 4));
      break;
    }
    case StandardIcon::warning: {
      QPainterPath t;
      t.moveTo(12, 3.5);
      t.lineTo(21.5, 20);
      t.lineTo(2.5, 20);
      t.closeSubpath();
      p.drawPath(t);
      p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
      // With the round-capped pen a point draws as a dot the pen's width across.
      p.drawPoint(QPointF(12, 17));
      break;
    }
    case StandardIcon::chevronRight:
      p.drawPolyline(QPolygonF({{9, 5.5}, {15.5, 12}, {9, 18.5}}));
      break;
    case StandardIcon::dropDown:
    case StandardIcon::dropUp: {
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      // In y-down coordinates a tip below the base (15 over 10) points down; dropUp swaps them to
      // point up.
      const qreal tip = icon == StandardIcon::dropDown ? 15 : 9;
      const qreal base = icon == StandardIcon::dropDown ? 10 : 14;
      p.drawPolygon(QPolygonF({{7, base}, {17, base}, {12, tip}}));
      break;
    }
    case StandardIcon::listAlt:
      p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2.5, 2.5);
      for (qreal y : {8.0, 12.0, 16.0}) {
        p.drawLine(QPointF(10.5, y), QPointF(17, y));
        // Each line has a bullet drawn as a round-capped point to its left.
        p.drawPoint(QPointF(7.5, y));
      }
      break;
    case StandardIcon::search:
      p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
      p.drawLine(QPointF(14.2, 14.2), QPointF(20, 20));
      break;
    case StandardIcon::info:
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.drawLine(QPointF(12, 11), QPointF(12, 17));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawEllipse(QPointF(12, 7.5), 1.3, 1.3);
      break;
    case StandardIcon::copy:
      p.drawRoundedRect(QRectF(8.5, 7.5, 11, 13), 1.5, 1.5);
      p.drawPolyline(QPolygonF({{5, 16.5}, {4.5, 16.5}, {4.5, 4.5}, {4.5, 3.5}, {15.5, 3.5}, {15.5, 4}}));
      break;
    case StandardIcon::share:
      p.drawLine(QPointF(7, 12), QPointF(17, 6));
      p.drawLine(QPointF(7, 12), QPointF(17, 18));
      p.setBrush(color);
      for (const QPointF c : {QPointF(17, 5.5), QPointF(6.5, 12), QPointF(17, 18.5)})
        p.drawEllipse(c, 2.6, 2.6);
      break;
    case StandardIcon::save:
      p.drawPolygon(QPolygonF({{4, 4}, {17, 4}, {20, 7}, {20, 20}, {4, 20}}));
      p.drawRect(QRectF(8, 4, 7, 5));
      p.drawRect(QRectF(7.5, 13, 9, 7));
      break;
    case StandardIcon::chat: {
      QPainterPath bubble;
      bubble.addRoundedRect(QRectF(3, 4, 18, 12.5), 3, 3);
      QPainterPath tail;
      tail.moveTo(7, 15);
      tail.lineTo(7, 20.5);
      tail.lineTo(12.5, 15);
      // Uniting bubble and tail gives one outline, so no seam is stroked where the tail joins the
      // bubble.
      p.drawPath(bubble.united(tail));
      break;
    }
    case StandardIcon::zoomIn:
      p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
      p.drawLine(QPointF(15.5, 15.5), QPointF(20.5, 20.5));
      p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
      p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
      break;
    case StandardIcon::edit:
      p.drawPolygon(QPolygonF({{4, 20}, {4.8, 15.6}, {15.5, 4.9}, {19.1, 8.5}, {8.4, 19.2}}));
      p.drawLine(QPointF(13.2, 7.2), QPointF(16.8, 10.8));
      break;
  }
  p.restore();
}

StandardIconView::StandardIconView(StandardIcon icon, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(color) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StandardIconView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The icon takes the widget's shorter side, capped at size_: a 40x30 widget with size 24 paints
  // a 24-pixel icon at (8, 3).
  const qreal side = qMin<qreal>(qMin(width(), height()), size_);
  const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
  paintStandardIcon(p, box, icon_, color_);
}
