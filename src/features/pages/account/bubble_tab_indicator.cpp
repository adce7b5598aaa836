/*
 * Draws the sign-in tab bar: labels spread evenly over a centred band, with a rounded pill behind
 * the current tab. BubbleTabIndicator holds the pill's look and computes its rectangle from a
 * tab's offset and size. BubbleTabBar animates a fractional position_ toward the chosen index,
 * paints the pill there and the labels over it. A release over a tab only reports its index
 * through `onTap`; the bar moves only through setCurrentIndex.
 */
#include "features/pages/account/bubble_tab_indicator.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"

namespace {

// Moves each side linearly from a to b: t = 0 gives a, t = 1 gives b, and a left of 4 going to 12
// at t = 0.25 gives 6.
QMarginsF lerpMargins(const QMarginsF& a, const QMarginsF& b, double t) {
  return QMarginsF(a.left() + (b.left() - a.left()) * t, a.top() + (b.top() - a.top()) * t,
                   a.right() + (b.right() - a.right()) * t, a.bottom() + (b.bottom() - a.bottom()) * t);
}

// Start and end follow the text direction: from right to left, left and right swap.
QMarginsF resolve(const QMarginsF& m, Qt::LayoutDirection direction) {
  if (direction == Qt::RightToLeft) return QMarginsF(m.right(), m.top(), m.left(), m.bottom());
  return m;
}

}  // namespace

BubbleTabIndicator BubbleTabIndicator::signInTabs() {
  BubbleTabIndicator b;
  const BubbleTabBarStyle& st = st::bubbleTabBar;
  b.height = st.pillHeight;
  b.color = palette::accountField;
  b.radius = st.pillRadius;
  b.padding = st.pillPadding;
  b.insets = st.pillInsets;
  b.sizeMode = SizeMode::tab;
  return b;
}

// The result has only padding and insets set, running from `other`'s at t = 0 to this one's at t =
// 1; lerpTo runs the other way. A null `other` gives no value.
std::optional<BubbleTabIndicator> BubbleTabIndicator::lerpFrom(const BubbleTabIndicator* other,
                                                               double t) const {
  if (!other) return std::nullopt;
  BubbleTabIndicator b;
  b.padding = lerpMargins(other->padding, padding, t);
  b.insets = lerpMargins(other->insets, insets, t);
  return b;
}

std::optional<BubbleTabIndicator> BubbleTabIndicator::lerpTo(const BubbleTabIndicator* other,
                                                             double t) const {
  if (!other) return std::nullopt;
  BubbleTabIndicator b;
  b.padding = lerpMargins(padding, other->padding, t);
  b.insets = lerpMargins(insets, other->insets, t);
  return b;
}

QRectF BubbleTabIndicator::indicatorRect(const QPointF& offset, const QSizeF& size,
                                         Qt::LayoutDirection direction) const {
  // The base rectangle is centred vertically in the tab at the indicator's height and reaches 80
  // past each side of it; label mode grows it by the padding, tab mode shrinks it by the insets,
  // both mirrored from right to left.
  const QRectF rect(offset.x() - 80, size.height() / 2 - height / 2, size.width() + 160, height);
  if (sizeMode == SizeMode::label) return rect.marginsAdded(resolve(padding, direction));
  return rect.marginsRemoved(resolve(insets, direction));
}

void BubbleTabIndicator::paint(QPainter& painter, const QPointF& offset, const QSizeF& size,
                               Qt::LayoutDirection direction) const {
  const QRectF pill = indicatorRect(offset, size, direction);
  // Corners of `radius`, never more than half the shorter side (the shape stays a pill).
  const qreal r = std::min<qreal>(radius, std::min(pill.width(), pill.height()) / 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(pill, r, r);
  painter.restore();
}

BubbleTabBar::BubbleTabBar(const QStringList& labels, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), labels_(labels), onTap_(std::move(onTap)) {
  setFixedHeight(st::bubbleTabBar.height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // Each slide lasts 200 ms, easing out, and every frame of it repaints the bar.
  slide_.setDuration(200);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    position_ = v.toReal();
    update();
  });
}

void BubbleTabBar::setCurrentIndex(int index) {
  // A repeated index does nothing. While shown, the pill slides from wherever it is now, even
  // mid-slide, to the new index; while hidden it jumps there, so a bar shown later starts on the
  // current tab without animating.
  if (index == current_) return;
  current_ = index;
  slide_.stop();
  if (isVisible()) {
    slide_.setStartValue(position_);
    slide_.setEndValue(qreal(index));
    slide_.start();
  } else {
    position_ = index;
    update();
  }
}

QRectF BubbleTabBar::band() const {
  const qreal w = st::bubbleTabBar.bandWidth;
  return QRectF((width() - w) / 2, 0, w, height());
}

QRectF BubbleTabBar::tabArea(int index) const {
  const QRectF b = band();
  // Equal tabs across the band, each narrowed by tabInset on both sides: a 300 band with two
  // labels and an inset of 4 puts tab 1 at band left + 154, 142 wide. qMax avoids a division by
  // zero when there are no labels.
  const qreal tabWidth = b.width() / qMax(1, int(labels_.size()));
  // The indicator padding of the bar: an inset on each side of every tab.
  const int inset = st::bubbleTabBar.tabInset;
  return QRectF(b.left() + index * tabWidth + inset, b.top(), tabWidth - 2 * inset, b.height());
}

QRectF BubbleTabBar::pillRect() const {
  const QRectF from = tabArea(0);
  const QRectF to = tabArea(qMax(0, int(labels_.size()) - 1));
  // position_ moves the offset from the first tab's left toward the last one's: with two tabs, 0
  // is the first, 1 the second and 0.5 halfway. paintEvent repeats this computation, so the two
  // must change together.
  const QPointF offset(from.left() + (to.left() - from.left()) * position_, from.top());
  return indicator_.indicatorRect(offset, from.size(), layoutDirection());
}

void BubbleTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF from = tabArea(0);
  const QRectF to = tabArea(qMax(0, int(labels_.size()) - 1));
  indicator_.paint(p, QPointF(from.left() + (to.left() - from.left()) * position_, from.top()), from.size(),
                   layoutDirection());
  TextStyle style;
  style.color = palette::textOnLight;
  style.size = st::bubbleTabBar.textPx;
  p.setFont(style.font());
  p.setPen(palette::textOnLight);
  for (int i = 0; i < labels_.size(); ++i) p.drawText(tabArea(i), Qt::AlignCenter, labels_[i]);
}

// Hit areas are the full tab widths over the whole height, without the inset tabArea removes, so a
// tap between two labels still lands on one of them.
void BubbleTabBar::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < labels_.size(); ++i) {
    const QRectF b = band();
    const qreal tabWidth = b.width() / labels_.size();
    if (QRectF(b.left() + i * tabWidth, 0, tabWidth, height()).contains(event->position())) {
      if (onTap_) onTap_(i);
      return;
    }
  }
}

#include "moc_bubble_tab_indicator.cpp"
