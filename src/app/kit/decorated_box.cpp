/*
 * A widget that wraps one child in a painted box: a fill, then either a uniform border ring or
 * four coloured side bands, on a rounded or circular outline. The constructor sets the layout
 * margins so the child sits inside the outer margin, the padding and the border. paintEvent, the
 * static paint and outline() all use the widget's rect minus margin_, so the painted shape and the
 * reported outline coincide. paint can also draw a decoration onto any painter and area without a
 * widget.
 */
#include "app/kit/decorated_box.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Each corner radius is capped at half the shorter side so opposite arcs never cross; e.g. a 40x20
// box asking for 15 gets 10 on every corner. The path runs clockwise from the end of the top-left
// corner, radii ordered top-left, top-right, bottom-right, bottom-left, and a zero radius skips
// its arc for a square corner.
QPainterPath roundedRect(const QRectF& r, const std::array<qreal, 4>& radii) {
  const qreal limit = qMin(r.width(), r.height()) / 2;
  const qreal tl = qMin(radii[0], limit), tr = qMin(radii[1], limit), br = qMin(radii[2], limit),
              bl = qMin(radii[3], limit);
  QPainterPath p;
  p.moveTo(r.left() + tl, r.top());
  p.lineTo(r.right() - tr, r.top());
  // Qt angles count from three o'clock, counter-clockwise; starting at 90 and sweeping -90 turns
  // from the top edge down into the right edge.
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
  // Without a translucent background the rounded or circular corners would show the widget's own
  // background outside the path.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  // Rounded up so a fractional border such as 1.5 reserves 2 pixels and never overlaps the child.
  const int b = static_cast<int>(std::ceil(decoration.borderWidth));
  layout->setContentsMargins(margin + padding + QMargins(b, b, b, b));
  layout->setSpacing(0);
  if (child_) layout->addWidget(child_);
}

namespace {

// A circle is the largest one centred in the box, not an ellipse: a 100x60 box gives a 60-wide
// circle in its middle.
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
  // The bands are straight rectangles along the box edges, ignoring radii and circle; where they
  // overlap at corners the later band wins, so the left band covers both left corners.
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
    // Shrinking each inner radius by the border width keeps the ring equally thick around corners:
    // radius 8 with width 2 becomes 6, and radius 1 becomes 0.
    for (qreal& x : radii) x = qMax<qreal>(0, x - w);
    inner = roundedRect(in, radii);
  }
  // When the border meets itself, e.g. a 3-pixel-wide box with width 2 leaves -1, there is no
  // inner edge and the whole outline takes the border colour.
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

}  // namespace

void DecoratedBox::paint(QPainter& p, const QRectF& area, const BoxDecoration& decoration) {
  // save and restore keep the antialiasing hint from leaking into the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintDecoration(p, area, decoration);
  p.restore();
}
