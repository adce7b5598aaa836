#include "ui/game/widgets/build_card/card_text.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

#include "ui/kit/outlined_text.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/text_style.h"

namespace build_card {
namespace {

QFont fontOf(const CardTextStyle& style, qreal size) {
  return TextStyle{}.withSize(size).withWeight(style.weight).font();
}

}  // namespace

qreal cardTextWidth(const QString& text, const CardTextStyle& style) {
  return QFontMetricsF(fontOf(style, style.size)).horizontalAdvance(text);
}

qreal paintCardText(QPainter& painter, const QRectF& box, const QString& text, const CardTextStyle& style) {
  if (text.isEmpty() || box.width() <= 0) return 0;
  qreal size = style.size;
  QFont font = fontOf(style, size);
  const qreal width = QFontMetricsF(font).horizontalAdvance(text);
  if (width > box.width() && style.minSize > 0 && style.minSize < size) {
    size = std::max(style.minSize, size * box.width() / width);
    font = fontOf(style, size);
  }
  // What still does not fit ends in "…", as every text of the kit.
  const TextBlock block = fitTextBlock(text, font, QSizeF(box.width(), -1), false, 1, TextAlign::left);
  qreal x = box.left();
  if (style.alignment & Qt::AlignRight) x = box.right() - block.size.width();
  if (style.alignment & Qt::AlignHCenter) x = box.left() + (box.width() - block.size.width()) / 2;
  qreal y = box.top() + (box.height() - block.size.height()) / 2;
  if (style.alignment & Qt::AlignTop) y = box.top();
  if (style.alignment & Qt::AlignBottom) y = box.bottom() - block.size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(x, y);
  if (style.strokeWidth > 0) {
    // The kit's outline (the glyphs grown in pixels): stroking the curves was most of a card's paint.
    OutlinedText::paintGlyphs(painter, block.glyphs, style.strokeWidth, style.stroke, style.fill);
  } else {
    fillGlyphs(painter, block.glyphs, style.fill);
  }
  painter.restore();
  return block.size.width();
}

}  // namespace build_card
