#include "app/kit/text_paint.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyle>

#include <cmath>
#include <vector>

namespace {

qreal alignedX(TextAlign align, qreal boxWidth, qreal lineWidth, bool rtl) {
  const qreal free = qMax<qreal>(0, boxWidth - lineWidth);
  switch (align) {
    case TextAlign::left:
      return 0;
    case TextAlign::right:
      return free;
    case TextAlign::center:
      return free / 2;
    case TextAlign::start:
      return rtl ? free : 0;
    case TextAlign::end:
      return rtl ? 0 : free;
  }
  return 0;
}

}  // namespace

namespace {

// The outlines of the glyphs of one font: lists draw the same letters in the same few fonts over
// and over, and taking an outline from the font engine costs far more than copying a kept one.
// Kept per thread, a few thousand glyphs at most (they start afresh past that).
QHash<quint32, QPainterPath>& glyphOutlines(const QRawFont& raw) {
  constexpr qsizetype kMaxFonts = 64;
  thread_local QHash<QString, QHash<quint32, QPainterPath>> fonts;
  const QChar gap(0x1f);
  const QString key = raw.familyName() + gap + raw.styleName() + gap + QString::number(raw.pixelSize()) +
                      gap + QString::number(raw.weight()) + gap +
                      QString::number(static_cast<int>(raw.style())) + gap +
                      QString::number(static_cast<int>(raw.hintingPreference()));
  if (fonts.size() >= kMaxFonts && !fonts.contains(key)) fonts.clear();
  QHash<quint32, QPainterPath>& glyphs = fonts[key];
  if (glyphs.size() >= 1024) glyphs.clear();
  return glyphs;
}

TextBlock layoutAnew(const QString& text, const QFont& font, qreal width, bool wrap, int maxLines,
                     TextAlign align, bool outlines) {
  TextBlock block;
  QString display = text;
  display.replace('\n', QChar::LineSeparator);
  QTextLayout layout(display, font);
  QTextOption option;
  option.setWrapMode(wrap && width >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const QFontMetricsF metrics(font);
  struct Placed {
    QTextLine line;
    qreal y;
  };
  std::vector<Placed> lines;
  qreal y = 0, widest = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    if (maxLines > 0 && static_cast<int>(lines.size()) == maxLines) {
      block.truncated = true;
      break;
    }
    if (wrap && width >= 0)
      line.setLineWidth(width);
    else
      line.setLineWidth(1e6);
    line.setPosition({0, y});
    lines.push_back({line, y});
    widest = qMax(widest, line.naturalTextWidth());
    y += line.height();
  }
  layout.endLayout();
  const qreal box = width >= 0 ? width : widest;
  const bool rtl = display.isRightToLeft();
  for (const Placed& p : lines) {
    if (!outlines) break;  // measuring only
    const qreal dx = alignedX(align, box, p.line.naturalTextWidth(), rtl) - p.line.x();
    for (const QGlyphRun& run : p.line.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      QHash<quint32, QPainterPath>& kept = glyphOutlines(raw);
      const auto indexes = run.glyphIndexes();
      const auto positions = run.positions();
      for (qsizetype i = 0; i < indexes.size(); ++i) {
        auto it = kept.find(indexes[i]);
        if (it == kept.end()) it = kept.insert(indexes[i], raw.pathForGlyph(indexes[i]));
        QPainterPath glyph = *it;
        glyph.translate(positions[i].x() + dx, positions[i].y());
        block.glyphs.addPath(glyph);
      }
    }
  }
  block.lineCount = static_cast<int>(lines.size());
  block.size = QSizeF(widest, lines.empty() ? metrics.height() : y);
  return block;
}

}  // namespace

TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, bool wrap, int maxLines,
                          TextAlign align, bool outlines) {
  // Lists lay the same short texts out over and over (a skill's name on every card that has it,
  // the same figures, captions and empty-slot names): each distinct short request is laid out
  // once per thread. The outlines are shared, not copied. Long texts (paragraphs) rarely repeat
  // and would make the store heavy; it starts afresh when it holds 1,024 blocks (a few MB).
  constexpr qsizetype kMaxEntries = 1024;
  constexpr qsizetype kMaxRemembered = 48;  // characters
  if (text.size() > kMaxRemembered) return layoutAnew(text, font, width, wrap, maxLines, align, outlines);
  thread_local QHash<QString, TextBlock> laidOut;
  const QChar gap(0x1f);
  const QString key = font.key() + gap + QString::number(width) + gap + QString::number(maxLines) + gap +
                      QString::number(int(wrap) | int(outlines) << 1 | static_cast<int>(align) << 2) + gap +
                      text;
  if (const auto it = laidOut.constFind(key); it != laidOut.constEnd()) return *it;
  if (laidOut.size() >= kMaxEntries) laidOut.clear();
  TextBlock block = layoutAnew(text, font, width, wrap, maxLines, align, outlines);
  laidOut.insert(key, block);
  return block;
}

QSize measureTextLine(const QString& text, const QFont& font) {
  const QSizeF size = layoutTextBlock(text, font, -1, false, 1, TextAlign::start, false).size;
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void paintTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                   const QRect& room, Qt::Alignment alignment) {
  const TextBlock block = layoutTextBlock(text, font, -1, false, 1, TextAlign::start);
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment, block.size.toSize(), room);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(room);
  painter.translate(box.topLeft());
  painter.fillPath(block.glyphs, colour);
  painter.restore();
}
