#include "ui/kit/decorated_box.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

QPainterPath roundedRect(const QRectF& r, const std::array<qreal, 4>& radii) {
  const qreal limit = qMin(r.width(), r.height()) / 2;
  const qreal tl = qMin(radii[0], limit), tr = qMin(radii[1], limit), br = qMin(radii[2], limit),
              bl = qMin(radii[3], limit);
  QPainterPath p;
  p.moveTo(r.left() + tl, r.top());
  p.lineTo(r.right() - tr, r.top());
  if (tr > 0) p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  p.lineTo(r.right(), r.bottom() - br);
  if (br > 0) p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  p.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  p.lineTo(r.left(), r.top() + tl);
  if (tl > 0) p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  p.closeSubpath();
  return p;
}

}  // namespace

DecoratedBox::DecoratedBox(QWidget* child, const BoxDecoration& decoration, const QMargins& padding,
                           const QMargins& margin, QWidget* parent)
    : QWidget(parent), child_(child), decoration_(decoration), margin_(margin) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  const int b = static_cast<int>(std::ceil(decoration.borderWidth));
  layout->setContentsMargins(margin + padding + QMargins(b, b, b, b));
  layout->setSpacing(0);
  if (child_) layout->addWidget(child_);
}

namespace {

QPainterPath outlineOf(const QRectF& r, const BoxDecoration& decoration) {
  QPainterPath p;
  if (decoration.circle) {
    const qreal d = qMin(r.width(), r.height());
    p.addEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    return p;
  }
  return roundedRect(r, decoration.radii);
}

}  // namespace

QPainterPath DecoratedBox::outline() const {
  return outlineOf(QRectF(rect()).marginsRemoved(QMarginsF(margin_)), decoration_);
}

void DecoratedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QRectF(rect()).marginsRemoved(QMarginsF(margin_)), decoration_);
}

namespace {

void paintDecoration(QPainter& p, const QRectF& r, const BoxDecoration& decoration) {
  const QPainterPath shape = outlineOf(r, decoration);
  if (decoration.fill.isValid() && decoration.fill.alpha() > 0) p.fillPath(shape, decoration.fill);
  const qreal w = decoration.borderWidth;
  if (w <= 0) return;
  if (decoration.sideColors) {
    // Bevelled sides: each edge a band of width w, inside the box.
    const auto& c = *decoration.sideColors;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), w), c[0]);
    p.fillRect(QRectF(r.right() - w, r.top(), w, r.height()), c[1]);
    p.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), c[2]);
    p.fillRect(QRectF(r.left(), r.top(), w, r.height()), c[3]);
    return;
  }
  // The border lies inside the box, as its fill does.
  QPainterPath inner;
  const QRectF in = r.adjusted(w, w, -w, -w);
  if (decoration.circle) {
    const qreal d = qMin(in.width(), in.height());
    inner.addEllipse(QRectF(in.center().x() - d / 2, in.center().y() - d / 2, d, d));
  } else {
    std::array<qreal, 4> radii = decoration.radii;
    for (qreal& x : radii) x = qMax<qreal>(0, x - w);
    inner = roundedRect(in, radii);
  }
  if (in.width() <= 0 || in.height() <= 0) {
    p.fillPath(shape, decoration.borderColor);  // all border
    return;
  }
  // The ring between the outline and the inner edge, which lies inside it: both edges as one
  // path filled even-odd, far cheaper than subtracting one path from the other.
  QPainterPath ring = shape;
  ring.addPath(inner);
  ring.setFillRule(Qt::OddEvenFill);
  p.fillPath(ring, decoration.borderColor);
}

// A box of one corner radius at whole pixels, painted by its corners: filling its outline costs
// in proportion to its area, yet only its corners differ from row to row. Its fill and border are
// drawn once into a small box of the same corners (each alone, as the outline fill draws them one
// after the other), and the large box is put together from those pictures: the corners copied,
// the edges stretched from a one-pixel slice, the inside filled as a rectangle. Every pixel comes
// out as the outline fill gives it. Returns false when the box is not such a box.
bool paintByCorners(QPainter& p, const QRectF& area, const BoxDecoration& d) {
  if (d.circle || d.sideColors || d.radii[1] != d.radii[0] || d.radii[2] != d.radii[0] ||
      d.radii[3] != d.radii[0] || d.radii[0] < 0) {
    return false;
  }
  // The whole way to the device's pixels: a view drawn into another through a scaled painter (a
  // fitted box) keeps that scale outside its own painter's transform.
  const QTransform t = p.deviceTransform();
  const QRect r = area.toRect();
  if (QRectF(r) != area || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
      t.dy() != std::floor(t.dy()) || p.opacity() != 1.0 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver || !p.device() ||
      p.device()->devicePixelRatioF() != 1.0 || d.borderWidth < 0) {
    return false;
  }
  const int b = static_cast<int>(std::ceil(std::max(d.radii[0], d.borderWidth))) + 1;  // a corner's side
  const int side = 2 * b + 1;
  if (r.width() < side || r.height() < side) return false;
  const bool filled = d.fill.isValid() && d.fill.alpha() > 0;
  const QString key = QString::number(d.fill.isValid() ? d.fill.rgba() : 0, 16) + '|' +
                      QString::number(d.borderColor.isValid() ? d.borderColor.rgba() : 0, 16) + '|' +
                      QString::number(d.borderWidth) + '|' + QString::number(d.radii[0]) + '|' +
                      QString::number(filled);
  static QHash<QString, std::array<QImage, 2>> corners;  // a few decorations per program
  auto it = corners.find(key);
  if (it == corners.end()) {
    std::array<QImage, 2> made;
    for (int part = 0; part < 2; ++part) {
      made[part] = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
      made[part].fill(Qt::transparent);
      QPainter q(&made[part]);
      q.setRenderHint(QPainter::Antialiasing);
      BoxDecoration alone = d;
      if (part == 0) alone.borderWidth = 0;
      if (part == 1) alone.fill = QColor();
      paintDecoration(q, QRectF(0, 0, side, side), alone);
    }
    it = corners.insert(key, made);
  }
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const int x1 = r.x() + r.width() - b;
  const int y1 = r.y() + r.height() - b;
  const int across = r.width() - 2 * b;
  const int down = r.height() - 2 * b;
  for (int part = 0; part < 2; ++part) {
    const QImage& tile = (*it)[static_cast<std::size_t>(part)];
    p.drawImage(QPoint(r.x(), r.y()), tile, QRect(0, 0, b, b));
    p.drawImage(QPoint(x1, r.y()), tile, QRect(side - b, 0, b, b));
    p.drawImage(QPoint(r.x(), y1), tile, QRect(0, side - b, b, b));
    p.drawImage(QPoint(x1, y1), tile, QRect(side - b, side - b, b, b));
    p.drawImage(QRect(r.x() + b, r.y(), across, b), tile, QRect(b, 0, 1, b));
    p.drawImage(QRect(r.x() + b, y1, across, b), tile, QRect(b, side - b, 1, b));
    p.drawImage(QRect(r.x(), r.y() + b, b, down), tile, QRect(0, b, b, 1));
    p.drawImage(QRect(x1, r.y() + b, b, down), tile, QRect(side - b, b, b, 1));
    if (part == 0 && filled) p.fillRect(QRect(r.x() + b, r.y() + b, across, down), d.fill);
  }
  p.restore();
  return true;
}

}  // namespace

void DecoratedBox::paint(QPainter& p, const QRectF& area, const BoxDecoration& decoration) {
  if (paintByCorners(p, area, decoration)) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintDecoration(p, area, decoration);
  p.restore();
}

#include "moc_decorated_box.cpp"
