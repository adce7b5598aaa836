#include "app/kit/outlined_text.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QStyle>

#include <cmath>

#include "app/kit/theme.h"

OutlinedText::OutlinedText(const QString& text, const Options& options, QWidget* parent)
    : QWidget(parent), text_(text), options_(options) {
  setAttribute(Qt::WA_TranslucentBackground);
  const TextStyle base = AppTheme::defaultTextStyle().merged(options_.style);
  font_ = base.font(AppTheme::baseFont());
  fill_ = base.colorOr(Qt::black);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize OutlinedText::sizeHint() const {
  // The text and font never change, so one measurement serves every layout pass.
  if (!hint_) {
    const TextBlock block =
        layoutTextBlock(text_, font_, -1, false, options_.maxLines, options_.textAlign, false);
    hint_ = QSize(static_cast<int>(std::ceil(block.size.width())),
                  static_cast<int>(std::ceil(block.size.height())));
  }
  return *hint_;
}

QSize OutlinedText::minimumSizeHint() const {
  const int h = static_cast<int>(std::ceil(QFontMetricsF(font_).height()));
  return {0, h};
}

int OutlinedText::heightForWidth(int width) const {
  if (heightFor_.first != width) {
    const TextBlock block =
        layoutTextBlock(text_, font_, width, true, options_.maxLines, options_.textAlign, false);
    heightFor_ = {width, static_cast<int>(std::ceil(block.size.height()))};
  }
  return heightFor_.second;
}

void OutlinedText::paintEvent(QPaintEvent*) {
  // Stroking the outline is the costly part (the glyphs are flattened and widened at every paint),
  // and lists build the same texts over and over (a skill name in every row it appears in): the
  // finished picture is shared through the process's pixmap cache, keyed by everything that
  // shapes it.
  if (width() <= 0 || height() <= 0) return;
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("outlined|%1|%2|%3|%4|%5|%6|%7|%8|%9x%10@%11")
                          .arg(text_, font_.key())
                          .arg(fill_.rgba())
                          .arg(options_.strokeColor.rgba())
                          .arg(options_.strokeWidth)
                          .arg(options_.maxLines)
                          .arg(static_cast<int>(options_.textAlign))
                          .arg(static_cast<int>(options_.alignment))
                          .arg(width())
                          .arg(height())
                          .arg(ratio);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = QPixmap(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    paintText(p);
    p.end();
    QPixmapCache::insert(key, picture);
  }
  QPainter p(this);
  p.drawPixmap(0, 0, picture);
}

void OutlinedText::paintText(QPainter& p) {
  const bool wrap = options_.maxLines != 1;
  // The outlines are kept for repaints at the same width.
  const int key = wrap ? width() : -1;
  if (!painted_ || paintedWidth_ != key) {
    painted_ = layoutTextBlock(text_, font_, key, wrap, options_.maxLines, options_.textAlign);
    paintedWidth_ = key;
  }
  const TextBlock& block = *painted_;
  const QSizeF blockSize(wrap ? width() : block.size.width(), block.size.height());
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, options_.alignment, blockSize.toSize(), rect());
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(rect());
  p.translate(box.topLeft());
  if (options_.strokeWidth > 0) {
    QPen pen(options_.strokeColor, options_.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(block.glyphs, pen);
  }
  p.fillPath(block.glyphs, fill_);
}
