#include "ui/kit/ornate_caption.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>
#include <tuple>

OrnateCaption::OrnateCaption(const QString& text, const OutlinedText::Options& options, int leastPixelSize,
                             QWidget* parent)
    : QWidget(parent), text_(text), options_(options), leastPixelSize_(leastPixelSize) {
  setAttribute(Qt::WA_TranslucentBackground);
  std::tie(font_, fill_) = OutlinedText::resolve(options_);
}

int OrnateCaption::pixelSizeFor(int width) const {
  if (sizeFor_.first == width) return sizeFor_.second;
  int size = font_.pixelSize();
  for (; size > leastPixelSize_; --size) {
    QFont f = font_;
    f.setPixelSize(size);
    // Every piece the lines cannot break fits the width: a word, or a character of Chinese or
    // Japanese text (written without spaces, it breaks between any two).
    if (wrapsWithin(text_, f, width - options_.strokeWidth, 0)) break;
  }
  sizeFor_ = {width, size};
  return size;
}

QFont OrnateCaption::fontFor(int width) const {
  QFont f = font_;
  f.setPixelSize(pixelSizeFor(width));
  return f;
}

QString OrnateCaption::shownText() const {
  return fitTextBlock(text_, fontFor(width()), QSizeF(size()), true, options_.maxLines, options_.textAlign,
                      false)
      .lines.join(QLatin1Char('\n'));
}

QSize OrnateCaption::sizeHint() const {
  // One line at the full size.
  if (!hint_) {
    OutlinedText::Options oneLine = options_;
    oneLine.maxLines = 1;
    hint_ = OutlinedText::measure(text_, oneLine, font_);
  }
  return *hint_;
}

QSize OrnateCaption::minimumSizeHint() const {
  return {0, static_cast<int>(std::ceil(QFontMetricsF(font_).height()))};
}

int OrnateCaption::heightForWidth(int width) const {
  // Layouts ask again and again while they settle: the text is laid out once per width.
  if (heightFor_.first != width) {
    const TextBlock block =
        layoutTextBlock(text_, fontFor(width), width, true, options_.maxLines, options_.textAlign, false);
    heightFor_ = {width, static_cast<int>(std::ceil(block.size.height()))};
  }
  return heightFor_.second;
}

void OrnateCaption::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  const QFont font = fontFor(width());
  // A repaint at the same size (an ink ripple over the button, a scroll) draws the block it has.
  if (!painted_ || paintedSize_ != size()) {
    painted_ = fitTextBlock(text_, font, QSizeF(size()), true, options_.maxLines, options_.textAlign);
    paintedSize_ = size();
  }
  QPainter p(this);
  OutlinedText::paint(p, rect(), text_, options_, font, fill_, &*painted_);
}

#include "moc_ornate_caption.cpp"
