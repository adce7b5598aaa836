#include "ui/game/widgets/build_card/card_text.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

#include "ui/kit/outlined_text.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/text_style.h"

namespace build_card {
namespace {

// The outline's width at `size`: a shrunk text keeps the outline in proportion to its letters.
qreal strokeAt(const CardTextStyle& style, qreal size) {
  return style.size > 0 ? style.strokeWidth * size / style.size : style.strokeWidth;
}

// An outline grows every glyph by half its width on each side, over the gaps: a space is
// narrower than the outline of a thick card text, so its words read as one. The outline's width
// is given back where it closes a gap: all of it at a space, so the background between words
// shows as wide as in the plain text, and a quarter of it after every letter, so neighbouring
// letters' outlines overlap less while a line grows only a little (the tiles' lines are narrow).
// The shares (0 to 1) give back that part of the letters' and the spaces' room.
QFont fontOf(const CardTextStyle& style, qreal size, qreal letterShare = 1, qreal wordShare = 1) {
  QFont font = TextStyle{}.withSize(size).withWeight(style.weight).font();
  const qreal stroke = strokeAt(style, size);
  if (stroke > 0) {
    // A space has the letter spacing of the letter before it and its own: the word spacing
    // makes up the rest.
    const qreal letter = stroke / 4 * letterShare;
    font.setLetterSpacing(QFont::AbsoluteSpacing, letter);
    font.setWordSpacing(stroke * wordShare - 2 * letter);
  }
  return font;
}

qreal advance(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace

CardTextStyle resized(const CardTextStyle& style, qreal size) {
  CardTextStyle out = style;
  out.strokeWidth = strokeAt(style, size);
  out.size = size;
  return out;
}

qreal cardTextWidth(const QString& text, const CardTextStyle& style) {
  return advance(fontOf(style, style.size), text);
}

qreal paintCardText(QPainter& painter, const QRectF& box, const QString& text, const CardTextStyle& style) {
  if (text.isEmpty() || box.width() <= 0) return 0;
  qreal size = style.size;
  QFont font = fontOf(style, size);
  qreal width = advance(font, text);
  if (width > box.width() && style.minSize > 0 && style.minSize < size) {
    size = std::max(style.minSize, size * box.width() / width);
    font = fontOf(style, size);
    width = advance(font, text);
  }
  if (width > box.width() && style.strokeWidth > 0) {
    // Too wide at the least size: the room given back to the outline goes before the text is cut
    // short, the letters' first and then the words', and only as much as the text needs.
    const qreal room = box.width();
    const qreal words = advance(fontOf(style, size, 0, 1), text);
    if (words <= room) {
      font = fontOf(style, size, (room - words) / (width - words), 1);
    } else {
      const qreal plain = advance(fontOf(style, size, 0, 0), text);
      font = fontOf(style, size, 0, plain < room ? (room - plain) / (words - plain) : 0);
    }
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
    OutlinedText::paintGlyphs(painter, block.glyphs, strokeAt(style, size), style.stroke, style.fill);
  } else {
    fillGlyphs(painter, block.glyphs, style.fill);
  }
  painter.restore();
  return block.size.width();
}

}  // namespace build_card
