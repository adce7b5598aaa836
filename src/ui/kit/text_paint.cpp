#include "ui/kit/text_paint.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyle>

#include <cmath>
#include <memory>
#include <vector>

namespace {

thread_local bool fillingGlyphs = false;
thread_local const OutlinedInk* drawingOutlined = nullptr;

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

bool isFigureSign(QChar c) {
  static const QString signs = QStringLiteral("+-.,%/:()[]#~x") + QChar(0x2212) /* minus */ +
                               QChar(0x00D7) /* times */ + QChar(0x2030) /* per mille */ +
                               QChar(0xFF5E) /* wide tilde */ + QChar(0x3010) + QChar(0x3011) /* 【】 */ +
                               QChar(0xFF05) /* wide percent */ + QChar(0xFF0B) /* wide plus */;
  return c.isDigit() || c.isSpace() || signs.contains(c);
}

// `text` shortened with "…" to `width`, its figures whole (see fitTextBlock); the whole text
// when it fits.
QString shortenedLine(const QString& text, const QFontMetricsF& metrics, qreal width) {
  if (isFigureText(text)) return text;
  const qsizetype at = text.isRightToLeft() ? -1 : trailingFigureAt(text);
  if (at < 0) return metrics.elidedText(text, Qt::ElideRight, width);
  if (metrics.horizontalAdvance(text) <= width) return text;
  qsizetype headEnd = at;
  while (headEnd > 0 && text[headEnd - 1].isSpace()) --headEnd;
  const QString tail = text.mid(headEnd);
  const QString head = metrics.elidedText(text.left(headEnd), Qt::ElideRight,
                                          qMax<qreal>(0, width - metrics.horizontalAdvance(tail)));
  // No room for a start of the words before it: they give way altogether.
  return head.isEmpty() || head == QString(kEllipsis) ? text.mid(at) : head + tail;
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

// How a block is laid out: `width` bounds wrapped lines and places them (see layoutTextBlock);
// `fitWidth` and `fitHeight`, when not negative, are the room the block must stay in (see
// fitTextBlock).
struct LayoutRequest {
  qreal width = -1;
  bool wrap = false;
  int maxLines = 0;
  TextAlign align = TextAlign::start;
  bool outlines = true;
  qreal fitWidth = -1;
  qreal fitHeight = -1;
};

TextBlock layoutAnew(const QString& text, const QFont& font, const LayoutRequest& r) {
  TextBlock block;
  QString display = text;
  display.replace('\n', QChar::LineSeparator);
  const bool wraps = r.wrap && r.width >= 0;
  QTextLayout layout(display, font);
  QTextOption option;
  // Lines break between words only: a cut inside a word reads as two words.
  option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const QFontMetricsF metrics(font);
  struct Placed {
    QTextLine line;  // of the text's layout, or of a shortened line's own
    qreal y;
    QString shown;
  };
  std::vector<Placed> lines;
  qreal y = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    if (r.maxLines > 0 && static_cast<int>(lines.size()) == r.maxLines) {
      block.truncated = true;
      break;
    }
    line.setLineWidth(wraps ? r.width : 1e6);
    line.setPosition({0, y});
    // A line stays while its part above the baseline is in the room (always the first).
    if (r.fitHeight >= 0 && !lines.empty() && y + line.ascent() > r.fitHeight + 1) {
      block.truncated = true;
      break;
    }
    lines.push_back({line, y, display.mid(line.textStart(), line.textLength())});
    y += line.height();
  }
  layout.endLayout();

  // What does not fit the room ends in an ellipsis: a line wider than it, and the last line kept
  // when lines were left out (it then stands for the rest of the text).
  std::vector<std::unique_ptr<QTextLayout>> shortened;
  if (r.fitWidth >= 0) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Placed& p = lines[i];
      const bool last = i + 1 == lines.size();
      if (p.line.naturalTextWidth() <= r.fitWidth + 0.5 && !(last && block.truncated)) continue;
      QString rest = last ? display.mid(p.line.textStart()) : p.shown;
      rest.replace(QChar::LineSeparator, QLatin1Char(' '));
      rest = rest.trimmed();
      // (When the rest of the text fits the line after all, it is shown whole; so is a figure.)
      const QString shown = shortenedLine(rest, metrics, r.fitWidth);
      auto own = std::make_unique<QTextLayout>(shown, font);
      QTextOption one;
      one.setWrapMode(QTextOption::NoWrap);
      own->setTextOption(one);
      own->beginLayout();
      QTextLine line = own->createLine();
      if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition({0, p.y});
      }
      own->endLayout();
      if (!line.isValid()) continue;
      p.line = line;
      p.shown = shown;
      if (shown != rest) block.truncated = true;
      shortened.push_back(std::move(own));
    }
  }

  qreal widest = 0;
  for (const Placed& p : lines) widest = qMax(widest, p.line.naturalTextWidth());
  const qreal box = r.width >= 0 ? r.width : widest;
  const bool rtl = display.isRightToLeft();
  for (const Placed& p : lines) {
    block.lines << p.shown;
    if (!r.outlines) continue;  // measuring only
    const qreal dx = alignedX(r.align, box, p.line.naturalTextWidth(), rtl) - p.line.x();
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

// Lists lay the same short texts out over and over (a skill's name on every card that has it,
// the same figures, captions and empty-slot names): each distinct short request is laid out
// once per thread. The outlines are shared, not copied. Long texts (paragraphs) rarely repeat
// and would make the store heavy; it starts afresh when it holds 1,024 blocks (a few MB).
TextBlock rememberedLayout(const QString& text, const QFont& font, const LayoutRequest& r) {
  constexpr qsizetype kMaxEntries = 1024;
  constexpr qsizetype kMaxRemembered = 48;  // characters
  if (text.size() > kMaxRemembered) return layoutAnew(text, font, r);
  thread_local QHash<QString, TextBlock> laidOut;
  const QChar gap(0x1f);
  const QString key = font.key() + gap + QString::number(r.width) + gap + QString::number(r.maxLines) + gap +
                      QString::number(int(r.wrap) | int(r.outlines) << 1 | static_cast<int>(r.align) << 2) +
                      gap + QString::number(r.fitWidth) + gap + QString::number(r.fitHeight) + gap + text;
  if (const auto it = laidOut.constFind(key); it != laidOut.constEnd()) return *it;
  if (laidOut.size() >= kMaxEntries) laidOut.clear();
  TextBlock block = layoutAnew(text, font, r);
  laidOut.insert(key, block);
  return block;
}

}  // namespace

TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, bool wrap, int maxLines,
                          TextAlign align, bool outlines) {
  return rememberedLayout(
      text, font, {.width = width, .wrap = wrap, .maxLines = maxLines, .align = align, .outlines = outlines});
}

TextBlock fitTextBlock(const QString& text, const QFont& font, QSizeF room, bool wrap, int maxLines,
                       TextAlign align, bool outlines) {
  return rememberedLayout(text, font,
                          {.width = wrap ? room.width() : -1,
                           .wrap = wrap,
                           .maxLines = maxLines,
                           .align = align,
                           .outlines = outlines,
                           .fitWidth = room.width(),
                           .fitHeight = room.height()});
}

bool wrapsWithin(const QString& text, const QFont& font, qreal width, int maxLines) {
  if (text.isEmpty()) return true;
  const TextBlock block = layoutAnew(text, font, {.width = width, .wrap = true, .outlines = false});
  return (maxLines <= 0 || block.lineCount <= maxLines) && block.size.width() <= width + 0.5;
}

int leastWrapWidth(const QString& text, const QFont& font, int maxLines) {
  // On one line the text fits; fewer lines never need more room, so the least width lies between.
  int fitting = static_cast<int>(std::ceil(layoutAnew(text, font, {.outlines = false}).size.width()));
  int tooNarrow = 0;
  while (fitting - tooNarrow > 1) {
    const int mid = (fitting + tooNarrow) / 2;
    if (wrapsWithin(text, font, mid, maxLines)) {
      fitting = mid;
    } else {
      tooNarrow = mid;
    }
  }
  return text.isEmpty() ? 0 : fitting;
}

bool isFigureText(QStringView text) {
  bool digit = false;
  for (const QChar c : text) {
    if (!isFigureSign(c)) return false;
    digit = digit || c.isDigit();
  }
  return digit;
}

qsizetype trailingFigureAt(QStringView text) {
  // Back over the blank-separated words while they are written in figure signs only.
  qsizetype at = -1;
  qsizetype end = text.size();
  while (end > 0) {
    qsizetype wordEnd = end;
    while (wordEnd > 0 && text[wordEnd - 1].isSpace()) --wordEnd;
    qsizetype start = wordEnd;
    while (start > 0 && !text[start - 1].isSpace()) --start;
    if (start == wordEnd || !isFigureText(text.sliced(start, wordEnd - start).toString() + QLatin1Char('0')))
      break;
    at = start;
    end = start;
  }
  if (at <= 0) return -1;
  // The words kept must hold a digit: "Attack -" ends in no figure.
  return isFigureText(text.sliced(at)) ? at : -1;
}

int figureMinimumWidth(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  if (isFigureText(text)) return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
  const qsizetype at = text.isRightToLeft() ? -1 : trailingFigureAt(text);
  if (at < 0) return 0;
  return static_cast<int>(
      std::ceil(metrics.horizontalAdvance(QString(kEllipsis) + QLatin1Char(' ') + text.mid(at))));
}

void fillGlyphs(QPainter& painter, const QPainterPath& glyphs, const QBrush& brush) {
  fillingGlyphs = true;
  painter.fillPath(glyphs, brush);
  fillingGlyphs = false;
}

bool glyphsBeingFilled() {
  return fillingGlyphs;
}

void drawOutlinedPicture(QPainter& painter, const QPointF& at, const QImage& picture,
                         const OutlinedInk& ink) {
  drawingOutlined = &ink;
  painter.drawImage(at, picture);
  drawingOutlined = nullptr;
}

const OutlinedInk* outlinedPictureBeingDrawn() {
  return drawingOutlined;
}

QSize measureTextLine(const QString& text, const QFont& font) {
  const QSizeF size = layoutTextBlock(text, font, -1, false, 1, TextAlign::start, false).size;
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void paintTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                   const QRect& room, Qt::Alignment alignment) {
  const TextBlock block = fitTextBlock(text, font, QSizeF(room.width(), -1), false, 1, TextAlign::start);
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment, block.size.toSize(), room);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(room);
  painter.translate(box.topLeft());
  fillGlyphs(painter, block.glyphs, colour);
  painter.restore();
}
