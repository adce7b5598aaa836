#include "ui/kit/standard_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Every icon is designed on a 24-unit grid, like common icon sets, and scaled to its box.
constexpr qreal kGrid = 24;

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
  p.fillPath(a, p.pen().color());
  p.restore();
}

// Line icons of the drawer's rows, on the same grid and pen as the others.
void paintDrawerIcon(QPainter& p, StandardIcon icon, const QColor& color) {
  const auto dot = [&](QPointF c, qreal r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
    p.restore();
  };
  const auto phone = [&] {
    p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2, 2);
    p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
  };
  switch (icon) {
    case StandardIcon::accountCircle:
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.drawEllipse(QPointF(12, 9.5), 3.2, 3.2);
      p.drawArc(QRectF(6.5, 14.5, 11, 9), 30 * 16, 120 * 16);
      break;
    case StandardIcon::systemUpdate:
      phone();
      p.drawLine(QPointF(12, 6.5), QPointF(12, 13.5));
      p.drawPolyline(QPolygonF({{9.5, 11}, {12, 13.5}, {14.5, 11}}));
      break;
    case StandardIcon::systemUpdateAlt:
      p.drawPolyline(QPolygonF({{3.5, 13}, {3.5, 20}, {20.5, 20}, {20.5, 13}}));
      p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
      p.drawPolyline(QPolygonF({{8, 11}, {12, 15}, {16, 11}}));
      break;
    case StandardIcon::settings: {
      p.save();
      p.translate(12, 12);
      for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(0, -7), QPointF(0, -10));
        p.rotate(45);
      }
      p.restore();
      p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
      p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
      break;
    }
    case StandardIcon::questionAnswer: {
      QPainterPath back;
      back.moveTo(3, 15);
      back.lineTo(3, 4);
      back.lineTo(15, 4);
      back.lineTo(15, 12);
      back.lineTo(6, 12);
      back.closeSubpath();
      p.drawPath(back);
      p.drawPolyline(QPolygonF({{18, 8}, {21, 8}, {21, 20}, {18, 17}, {8, 17}, {8, 15}}));
      break;
    }
    case StandardIcon::celebration: {
      QPainterPath cone;
      cone.moveTo(3, 21);
      cone.lineTo(8, 8);
      cone.lineTo(16, 16);
      cone.closeSubpath();
      p.drawPath(cone);
      p.drawLine(QPointF(13, 3), QPointF(13, 6));
      p.drawLine(QPointF(18, 6), QPointF(20, 4));
      p.drawLine(QPointF(18, 11), QPointF(21, 11));
      dot(QPointF(16.5, 2.5), 1);
      dot(QPointF(21, 15.5), 1);
      break;
    }
    case StandardIcon::developerMode:
      phone();
      p.drawPolyline(QPolygonF({{10.5, 8.5}, {8.5, 10.5}, {10.5, 12.5}}));
      p.drawPolyline(QPolygonF({{13.5, 8.5}, {15.5, 10.5}, {13.5, 12.5}}));
      break;
    case StandardIcon::textsms: {
      QPainterPath bubble;
      bubble.moveTo(3.5, 20.5);
      bubble.lineTo(3.5, 4.5);
      bubble.lineTo(20.5, 4.5);
      bubble.lineTo(20.5, 16);
      bubble.lineTo(7.5, 16);
      bubble.closeSubpath();
      p.drawPath(bubble);
      for (qreal x : {8.0, 12.0, 16.0}) dot(QPointF(x, 10.3), 1.2);
      break;
    }
    case StandardIcon::fontDownload:
      p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
      p.drawPolyline(QPolygonF({{8, 17}, {12, 7}, {16, 17}}));
      p.drawLine(QPointF(9.5, 13.5), QPointF(14.5, 13.5));
      break;
    case StandardIcon::looksTwo: {
      p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
      QPainterPath two;
      two.moveTo(9, 9.5);
      two.cubicTo(9, 6, 15, 6, 15, 9.5);
      two.cubicTo(15, 12, 9, 14, 9, 16.5);
      two.lineTo(15, 16.5);
      p.drawPath(two);
      break;
    }
    case StandardIcon::verticalAlignTop:
      p.drawLine(QPointF(4, 4), QPointF(20, 4));
      p.drawLine(QPointF(12, 8), QPointF(12, 21));
      p.drawPolyline(QPolygonF({{8, 12}, {12, 8}, {16, 12}}));
      break;
    case StandardIcon::joinLeft:
    case StandardIcon::joinRight: {
      QPainterPath left;
      left.addEllipse(QPointF(9, 12), 6.5, 6.5);
      QPainterPath right;
      right.addEllipse(QPointF(15, 12), 6.5, 6.5);
      p.drawPath(left);
      p.drawPath(right);
      p.fillPath(icon == StandardIcon::joinLeft ? left.subtracted(right) : right.subtracted(left), color);
      break;
    }
    case StandardIcon::queryStats:
      p.drawPolyline(QPolygonF({{3, 19}, {8, 12}, {12, 15}, {16, 9}, {21, 13}}));
      p.drawEllipse(QPointF(9.5, 7), 4, 4);
      p.drawLine(QPointF(12.5, 10), QPointF(15, 12.5));
      break;
    case StandardIcon::powerOff:
      p.drawArc(QRectF(4, 4.5, 16, 16), 120 * 16, 300 * 16);
      p.drawLine(QPointF(12, 3), QPointF(12, 12));
      break;
    case StandardIcon::settingsRemote:
      p.drawRoundedRect(QRectF(8.5, 10, 7, 12), 1.5, 1.5);
      dot(QPointF(12, 14), 1.3);
      p.drawArc(QRectF(8, 5, 8, 8), 40 * 16, 100 * 16);
      p.drawArc(QRectF(4.5, 1.5, 15, 15), 40 * 16, 100 * 16);
      break;
    case StandardIcon::dashboard:
      p.drawRect(QRectF(3.5, 3.5, 7, 10));
      p.drawRect(QRectF(13.5, 3.5, 7, 6));
      p.drawRect(QRectF(3.5, 16.5, 7, 4));
      p.drawRect(QRectF(13.5, 12.5, 7, 8));
      break;
    case StandardIcon::alarmOn:
      p.drawEllipse(QPointF(12, 13), 8, 8);
      p.drawPolyline(QPolygonF({{8.5, 13}, {11, 15.5}, {15.5, 10.5}}));
      p.drawLine(QPointF(3, 5.5), QPointF(6.5, 2.5));
      p.drawLine(QPointF(21, 5.5), QPointF(17.5, 2.5));
      break;
    case StandardIcon::palette: {
      QPainterPath body;
      body.moveTo(12, 3);
      body.cubicTo(4, 3, 2, 11, 4, 16);
      body.cubicTo(6, 21, 12, 22, 13, 19);
      body.cubicTo(14, 16, 16, 15, 18, 15);
      body.cubicTo(22, 15, 22, 11, 21, 9);
      body.cubicTo(19.5, 5, 16, 3, 12, 3);
      p.drawPath(body);
      dot(QPointF(7.5, 11.5), 1.4);
      dot(QPointF(10, 7.5), 1.4);
      dot(QPointF(15, 7.5), 1.4);
      break;
    }
    case StandardIcon::trash:
      p.drawLine(QPointF(4, 6), QPointF(20, 6));
      p.drawPolyline(QPolygonF({{9, 6}, {9.5, 3.5}, {14.5, 3.5}, {15, 6}}));
      p.drawPolyline(QPolygonF({{6, 6}, {7, 20.5}, {17, 20.5}, {18, 6}}));
      p.drawLine(QPointF(10, 10), QPointF(10, 17));
      p.drawLine(QPointF(14, 10), QPointF(14, 17));
      break;
    case StandardIcon::layersClear:
      p.drawPolygon(QPolygonF({{12, 3}, {21, 9}, {12, 15}, {3, 9}}));
      p.drawPolyline(QPolygonF({{3, 13.5}, {12, 19.5}, {21, 13.5}}));
      p.drawLine(QPointF(3.5, 21.5), QPointF(20.5, 2.5));
      break;
    case StandardIcon::link:
      p.drawRoundedRect(QRectF(2.5, 8.5, 10, 7), 3.5, 3.5);
      p.drawRoundedRect(QRectF(11.5, 8.5, 10, 7), 3.5, 3.5);
      p.drawLine(QPointF(8, 12), QPointF(16, 12));
      break;
    default:
      break;
  }
}

}  // namespace

void paintStandardIcon(QPainter& p, const QRectF& box, StandardIcon icon, const QColor& color) {
  const qreal side = qMin(box.width(), box.height());
  if (side <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / kGrid, side / kGrid);
  QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case StandardIcon::menu:
      for (qreal y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
      break;
    case StandardIcon::starRounded: {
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
      bar.addRoundedRect(QRectF(7, 10.9, 10, 2.2), 1.1, 1.1);
      p.fillPath(disc.subtracted(bar), color);
      break;
    }
    case StandardIcon::pushPin:
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      // Head, collar and the needle below it.
      p.drawPolygon(QPolygonF(
          {{8, 4}, {16, 4}, {16, 6}, {15, 6}, {15, 12}, {18, 15}, {6, 15}, {9, 12}, {9, 6}, {8, 6}}));
      p.drawRect(QRectF(11.2, 15, 1.6, 6));
      break;
    case StandardIcon::syncAlt: {
      // An arrow right above an arrow left.
      p.drawLine(QPointF(4, 9), QPointF(19, 9));
      p.drawLine(QPointF(5, 15), QPointF(20, 15));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPolygon(QPolygonF({{20, 9}, {15.5, 5}, {15.5, 13}}));
      p.drawPolygon(QPolygonF({{4, 15}, {8.5, 11}, {8.5, 19}}));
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
      p.drawArc(QRectF(8, 3.5, 8, 10), 0, 180 * 16);
      p.drawLine(QPointF(8, 8.5), QPointF(8, 10.5));
      p.drawLine(QPointF(16, 8.5), QPointF(16, 10.5));
      p.drawLine(QPointF(12, 14.5), QPointF(12, 16.5));
      break;
    case StandardIcon::person:
      p.drawEllipse(QPointF(12, 8), 4, 4);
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
      const qreal tip = icon == StandardIcon::dropDown ? 15 : 9;
      const qreal base = icon == StandardIcon::dropDown ? 10 : 14;
      p.drawPolygon(QPolygonF({{7, base}, {17, base}, {12, tip}}));
      break;
    }
    case StandardIcon::listAlt:
      p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2.5, 2.5);
      for (qreal y : {8.0, 12.0, 16.0}) {
        p.drawLine(QPointF(10.5, y), QPointF(17, y));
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
    case StandardIcon::qrScanner:
      for (const auto& [x, y, dx, dy] : {std::array<qreal, 4>{3.5, 3.5, 1, 1},
                                         {20.5, 3.5, -1, 1},
                                         {3.5, 20.5, 1, -1},
                                         {20.5, 20.5, -1, -1}}) {
        p.drawPolyline(QPolygonF({{x, y + 4.5 * dy}, {x, y}, {x + 4.5 * dx, y}}));
      }
      p.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
      break;
    case StandardIcon::radioChecked:
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
      break;
    case StandardIcon::noteAdd: {
      QPainterPath sheet;
      sheet.moveTo(14, 2.5);
      sheet.lineTo(5.5, 2.5);
      sheet.lineTo(5.5, 21.5);
      sheet.lineTo(18.5, 21.5);
      sheet.lineTo(18.5, 7);
      sheet.closeSubpath();
      p.drawPath(sheet);
      p.drawPolyline(QPolygonF({{14, 2.5}, {14, 7}, {18.5, 7}}));
      p.drawLine(QPointF(12, 10.5), QPointF(12, 18));
      p.drawLine(QPointF(8.25, 14.25), QPointF(15.75, 14.25));
      break;
    }
    case StandardIcon::deleteOutline:
      p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
      p.drawPolyline(QPolygonF({{9, 6.5}, {9.5, 3.5}, {14.5, 3.5}, {15, 6.5}}));
      p.drawPolygon(QPolygonF({{6.5, 6.5}, {7.5, 20.5}, {16.5, 20.5}, {17.5, 6.5}}));
      p.drawLine(QPointF(10.25, 10), QPointF(10.25, 17));
      p.drawLine(QPointF(13.75, 10), QPointF(13.75, 17));
      break;
    case StandardIcon::dragHandle:
      p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
      p.drawLine(QPointF(4, 14.5), QPointF(20, 14.5));
      break;
    case StandardIcon::sort:
      p.drawLine(QPointF(3.5, 6.5), QPointF(20.5, 6.5));
      p.drawLine(QPointF(3.5, 12), QPointF(14.5, 12));
      p.drawLine(QPointF(3.5, 17.5), QPointF(8.5, 17.5));
      break;
    case StandardIcon::addLink:
      p.drawRoundedRect(QRectF(2, 8.5, 10, 7), 3.5, 3.5);
      p.drawRoundedRect(QRectF(9, 8.5, 10, 7), 3.5, 3.5);
      p.drawLine(QPointF(19.5, 16), QPointF(19.5, 22));
      p.drawLine(QPointF(16.5, 19), QPointF(22.5, 19));
      break;
    default:
      paintDrawerIcon(p, icon, color);
      break;
    case StandardIcon::locate:
      p.drawEllipse(QPointF(12, 12), 7, 7);
      p.drawLine(QPointF(12, 2), QPointF(12, 5));
      p.drawLine(QPointF(12, 19), QPointF(12, 22));
      p.drawLine(QPointF(2, 12), QPointF(5, 12));
      p.drawLine(QPointF(19, 12), QPointF(22, 12));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawEllipse(QPointF(12, 12), 3, 3);
      break;
    case StandardIcon::plusOne:
      p.drawLine(QPointF(3, 12), QPointF(11, 12));
      p.drawLine(QPointF(7, 8), QPointF(7, 16));
      p.drawPolyline(QPolygonF({{14.5, 7.5}, {18, 5}, {18, 19}}));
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
  const qreal side = qMin<qreal>(qMin(width(), height()), size_);
  const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
  paintStandardIcon(p, box, icon_, color_);
}

#include "moc_standard_icons.cpp"
