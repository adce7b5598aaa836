/*
 * Draws text fitted to its box: the font and colour come once from the theme's default style
 * merged with the options' style, and the layout is measured again on each query. fittedPixelSize
 * steps down from startPixelSize one pixel at a time, measuring with layoutAt, until the text
 * fits. shownBlock lays the text out at that size with fitTextBlock, and paintEvent aligns the
 * block in the view and fills its glyphs through paintGlyphs. The size hints measure at the start
 * size.
 */
#include "ui/kit/auto_size_text.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <cmath>

#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"

AutoSizeText::AutoSizeText(const QString& text, const Options& options, QWidget* parent)
    : QWidget(parent), text_(text), options_(options) {
  setAttribute(Qt::WA_TranslucentBackground);
  const TextStyle base = AppTheme::defaultTextStyle().merged(options_.style);
  font_ = base.font(AppTheme::baseFont());
  color_ = base.colorOr(palette::textOnLight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AutoSizeText::setText(const QString& text) {
  // An unchanged text skips the new layout and repaint.
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

int AutoSizeText::startPixelSize() const {
  // A minimum above the style's size wins: the text is never drawn below its minimum.
  const int styled = options_.style.size ? qRound(*options_.style.size) : font_.pixelSize();
  return qMax(styled, static_cast<int>(std::ceil(options_.minFontSize)));
}

TextBlock AutoSizeText::layoutAt(int pixelSize, qreal width, bool outlines) const {
  QFont f = font_;
  f.setPixelSize(qMax(1, pixelSize));
  // A one-line limit turns wrapping off, and the width is passed only when wrapping.
  const bool wrap = options_.wrapWords && options_.maxLines != 1;
  return layoutTextBlock(text_, f, wrap ? width : -1, wrap, options_.maxLines, options_.textAlign, outlines);
}

int AutoSizeText::fittedPixelSize(const QSize& box) const {
  const int start = startPixelSize();
  const int minimum = qMax(1, static_cast<int>(std::ceil(options_.minFontSize)));
  // The minimum itself is never measured, so at least one size is left to fall back to. With a
  // style of 20 and a minimum of 12, the sizes 20 down to 13 are tried, and 12 is the answer when
  // none of them fits.
  for (int px = start; px > minimum; --px) {
    const TextBlock block = layoutAt(px, box.width(), false);
    // The 0.01 slack keeps fractional measurements from rejecting a size that fits exactly.
    const bool fits = !block.truncated && block.size.width() <= box.width() + 0.01 &&
                      block.size.height() <= box.height() + 0.01;
    if (fits) return px;
  }
  // This returns the minimum, or the start when the start is no greater, since the loop then never
  // ran.
  return qMin(start, minimum);
}

QSize AutoSizeText::sizeHint() const {
  const TextBlock block = layoutAt(startPixelSize(), -1, false);
  return QSize(static_cast<int>(std::ceil(block.size.width())),
               static_cast<int>(std::ceil(block.size.height())));
}

QSize AutoSizeText::minimumSizeHint() const {
  QFont f = font_;
  f.setPixelSize(qMax(1, static_cast<int>(std::ceil(options_.minFontSize))));
  // One line may shrink to its figure at the minimum size, which is never shortened.
  const int width = options_.maxLines == 1 ? figureMinimumWidth(text_, f) : 0;
  return {width, static_cast<int>(std::ceil(QFontMetricsF(f).height()))};
}

int AutoSizeText::heightForWidth(int width) const {
  const TextBlock block = layoutAt(startPixelSize(), width, false);
  return static_cast<int>(std::ceil(block.size.height()));
}

TextBlock AutoSizeText::shownBlock(const QSize& box, bool outlines) const {
  // Shrunk as far as the minimum allows; what still does not fit ends in "…".
  QFont f = font_;
  f.setPixelSize(qMax(1, fittedPixelSize(box)));
  const bool wrap = options_.wrapWords && options_.maxLines != 1;
  return fitTextBlock(text_, f, QSizeF(box), wrap, options_.maxLines, options_.textAlign, outlines);
}

void AutoSizeText::paintEvent(QPaintEvent*) {
  const TextBlock block = shownBlock(size());
  const bool wrap = options_.wrapWords && options_.maxLines != 1;
  // A wrapped block spans the whole view width, so its line alignment is measured against the
  // view.
  const QSizeF blockSize(wrap ? width() : block.size.width(), block.size.height());
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, options_.alignment, blockSize.toSize(), rect());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(rect());
  p.translate(box.topLeft());
  paintGlyphs(p, block.glyphs, QRectF(QPointF(0, 0), blockSize));
}

void AutoSizeText::paintGlyphs(QPainter& painter, const QPainterPath& glyphs, const QRectF&) {
  fillGlyphs(painter, glyphs, color_);
}

#include "moc_auto_size_text.cpp"
