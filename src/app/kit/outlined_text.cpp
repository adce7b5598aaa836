#include "app/kit/outlined_text.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// The glyphs filled over the outline a round pen of `width` strokes around them, as one picture
// of `deviceSize` pixels (`toDevice` maps the glyphs into it). The outline is the glyphs grown by
// half the width on every side, made from their coverage in device pixels by a disc-shaped
// maximum filter whose rim is weighted for smooth edges: it looks the same as stroking the
// curves at a fraction of the cost (stroking was most of the time lists of outlined names took
// to paint), and the glyphs are rasterised once for both.
QImage outlinedGlyphs(const QPainterPath& glyphs, const QTransform& toDevice, QSize deviceSize, qreal width,
                      const QColor& stroke, const QColor& fill) {
  const qreal radius = width / 2 * std::sqrt(std::abs(toDevice.determinant()));
  const int reach = static_cast<int>(std::ceil(radius + 1.25));
  QImage coverage(deviceSize + QSize(2 * reach, 2 * reach), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter c(&coverage);
    c.setRenderHint(QPainter::Antialiasing);
    c.setTransform(toDevice * QTransform::fromTranslate(reach, reach));
    c.fillPath(glyphs, Qt::black);
  }
  struct Tap {
    int offset;  // in the coverage's bytes
    int weight;  // out of 256
  };
  const int stride = static_cast<int>(coverage.bytesPerLine());
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      // A pixel inside the glyphs has its centre about half a pixel from their edge at most; the
      // rest of the margin makes up for edges that only partly cover a pixel (matched against
      // the stroked outline at widths 2 to 4).
      const qreal w = std::clamp(radius + 1.25 - std::hypot(qreal(dx), qreal(dy)), 0.0, 1.0);
      if (w > 0) taps.push_back({dy * stride + dx, static_cast<int>(std::lround(w * 256))});
    }
  }
  // Nearest taps first: inside and next to the glyphs the maximum is reached at once.
  std::sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.weight > b.weight; });

  QImage picture(deviceSize, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  // Only where the glyphs reach (their bounds grown by the filter's reach).
  const QRect area =
      toDevice.map(glyphs).boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach) &
      picture.rect();
  const QRgb strokeColour = qPremultiply(stroke.rgba());
  const QRgb fillColour = qPremultiply(fill.rgba());
  const auto mix = [](QRgb over, int overAlpha, QRgb under, int underAlpha) {
    // `over` at `overAlpha` over `under` at `underAlpha` (premultiplied, alphas out of 255).
    const auto channel = [&](int o, int u) {
      return (o * overAlpha * 255 + u * underAlpha * (255 - overAlpha) + 255 * 255 / 2) / (255 * 255);
    };
    return qRgba(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
                 channel(qBlue(over), qBlue(under)), channel(qAlpha(over), qAlpha(under)));
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // (x, y) of the picture is (x + reach, y + reach) of the coverage.
    const uchar* row = coverage.constBits() + (y + reach) * stride + reach;
    for (int x = area.left(); x <= area.right(); ++x) {
      const uchar* centre = row + x;
      int outline = 0;
      for (const Tap& t : taps) {
        if (t.weight <= outline) break;  // no later tap can raise it
        outline = std::max(outline, (centre[t.offset] * t.weight) >> 8);
      }
      if (outline == 0) continue;
      out[x] = mix(fillColour, *centre, strokeColour, std::min(outline, 255));
    }
  }
  return picture;
}

}  // namespace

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
  if (options_.strokeWidth <= 0) {
    p.fillPath(block.glyphs, fill_);
    return;
  }
  const QImage picture = outlinedGlyphs(block.glyphs, p.deviceTransform(),
                                        QSize(p.device()->width(), p.device()->height()),  // in pixels
                                        options_.strokeWidth, options_.strokeColor, fill_);
  p.resetTransform();
  p.drawImage(QPoint(0, 0), picture);
}
