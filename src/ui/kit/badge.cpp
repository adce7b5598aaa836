/*
 * Shows a circle with centred text over a drop shadow, in a square sized to the text. On
 * construction it sits at (−0.5 width, 0.9 height) from its place. The animation ticker's callback
 * pulls it home over 500 ms along elasticOut and returns false once t reaches 1.
 */
#include "ui/kit/badge.h"

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsDropShadowEffect>

#include <cmath>
#include <numbers>

#include "ui/kit/animation_ticker.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

constexpr qint64 kSlideMs = 500;

// The round count badge laid over an icon.
struct BadgeStyle {
  QColor fill = palette::notice;
  QColor text = palette::textOnDark;
  QColor shadow = palette::shadowSoft;
  int padding = 5;  // around the text, on every side
  int textPx = tok::textSmall;
  qreal shadowBlur = 4;
  QPointF shadowOffset{0, 1};
};
const BadgeStyle kBadge{};

}  // namespace

qreal elasticOut(qreal t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr qreal period = 0.4;
  // The curve starts at 0 at t = 0 and first reaches 1 at t = 0.1, where the sine is 0. Afterwards
  // it swings around 1 with a decaying amplitude.
  return std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period) + 1;
}

Badge::Badge(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = AppTheme::baseFont();
  font_.setPixelSize(kBadge.textPx);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* shadow = new QGraphicsDropShadowEffect(this);  // elevation 2
  shadow->setBlurRadius(kBadge.shadowBlur);
  shadow->setOffset(kBadge.shadowOffset);
  shadow->setColor(kBadge.shadow);
  setGraphicsEffect(shadow);
  // Shown from the start: it slides from (−0.5, 0.9) of its size to its place, once.
  const QSize s = sizeHint();
  offset_ = QPointF(-0.5 * s.width(), 0.9 * s.height());
  AnimationTicker::attach(this, [this](qint64 ms) {
    const qreal t = static_cast<qreal>(ms) / kSlideMs;
    // k falls from 1 to 0 and turns negative while the curve overshoots, so the badge passes its
    // place and swings back.
    const qreal k = 1 - elasticOut(t);
    const QSize size = this->size();
    // The offset is taken from the current size on each tick. From t = 1 on, it is exactly zero.
    offset_ = t >= 1 ? QPointF() : QPointF(-0.5 * size.width() * k, 0.9 * size.height() * k);
    update();
    return t < 1;
  });
}

QSize Badge::sizeHint() const {
  const QFontMetrics m(font_);
  // An empty text still gives a badge of twice the padding, 10 by 10.
  const int side = qMax(m.horizontalAdvance(text_), text_.isEmpty() ? 0 : m.height()) + 2 * kBadge.padding;
  return {side, side};
}

void Badge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(offset_);
  // The circle takes the shorter side, so a non-square layout centres it.
  const qreal d = qMin(width(), height());
  const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
  p.setPen(Qt::NoPen);
  p.setBrush(kBadge.fill);
  p.drawEllipse(circle);
  p.setPen(kBadge.text);
  p.setFont(font_);
  p.drawText(circle, Qt::AlignCenter, text_);
}

#include "moc_badge.cpp"
