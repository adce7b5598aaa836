#include "ui/kit/member_title_text.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "ui/kit/animation_ticker.h"
#include "ui/kit/theme_palette.h"

MemberTitleText::MemberTitleText(const QString& text, const Options& options, Paint paint,
                                 const QColor& strokeColor, qreal strokeWidth, QWidget* parent)
    : AutoSizeText(text, options, parent),
      paint_(paint),
      strokeColor_(strokeColor),
      strokeWidth_(strokeWidth) {
  if (paint_ == Paint::shimmer) {
    // An ambient sweep: at rest (a cycle's start) the band lies wholly left of the glyphs.
    AnimationTicker::attachAmbient(
        this, kSweepMs, [this](qint64 ms) { setSweep(static_cast<qreal>(ms % kSweepMs) / kSweepMs); });
  }
}

void MemberTitleText::setSweep(qreal sweep) {
  sweep_ = sweep;
  update();
}

void MemberTitleText::paintGlyphs(QPainter& painter, const QPainterPath& glyphs, const QRectF& block) {
  if (paint_ == Paint::outline) {
    painter.strokePath(glyphs, QPen(strokeColor_, strokeWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return;
  }
  // The gradient is as wide as the text and travels from wholly left of it to wholly right of it;
  // outside the gradient the glyphs keep the base colour.
  const qreal w = qMax<qreal>(1, block.width());
  const qreal start = block.left() - w + 2 * w * sweep_;
  QLinearGradient gradient(QPointF(start, 0), QPointF(start + w, 0));
  gradient.setColorAt(0.0, palette::shimmerBase);
  gradient.setColorAt(0.35, palette::shimmerBase);
  gradient.setColorAt(0.5, palette::shimmerBand);
  gradient.setColorAt(0.65, palette::shimmerBase);
  gradient.setColorAt(1.0, palette::shimmerBase);
  painter.fillPath(glyphs, gradient);
}

#include "moc_member_title_text.cpp"
