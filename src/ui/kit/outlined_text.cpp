#include "ui/kit/outlined_text.h"

#include <QtCore/QCache>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"

OutlinedText::OutlinedText(const QString& text, const Options& options, QWidget* parent)
    : QWidget(parent), text_(text), options_(options) {
  setAttribute(Qt::WA_TranslucentBackground);
  std::tie(font_, fill_) = resolve(options_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

std::pair<QFont, QColor> OutlinedText::resolve(const Options& options) {
  const TextStyle base = AppTheme::defaultTextStyle().merged(options.style);
  return {base.font(AppTheme::baseFont()), base.colorOr(palette::textOnLight)};
}

QSize OutlinedText::measure(const QString& text, const Options& options, const QFont& font) {
  const TextBlock block = layoutTextBlock(text, font, -1, false, options.maxLines, options.textAlign, false);
  return {static_cast<int>(std::ceil(block.size.width())), static_cast<int>(std::ceil(block.size.height()))};
}

QSize OutlinedText::sizeHint() const {
  // The text and font never change, so one measurement serves every layout pass.
  if (!hint_) hint_ = measure(text_, options_, font_);
  return *hint_;
}

QSize OutlinedText::minimumSizeHint() const {
  const int h = static_cast<int>(std::ceil(QFontMetricsF(font_).height()));
  // A one-line text may shrink to nothing but its figure, which is never shortened.
  if (!minimumWidth_) minimumWidth_ = options_.maxLines == 1 ? figureMinimumWidth(text_, font_) : 0;
  return {*minimumWidth_, h};
}

int OutlinedText::heightForWidth(int width) const {
  if (heightFor_.first != width) {
    const TextBlock block =
        layoutTextBlock(text_, font_, width, true, options_.maxLines, options_.textAlign, false);
    heightFor_ = {width, static_cast<int>(std::ceil(block.size.height()))};
  }
  return heightFor_.second;
}

namespace {

// A finished outlined text: its inked pixels only (a name is far narrower than the view it sits
// in), placed by `origin` from the text block's top-left corner, in device pixels.
struct OutlinedPicture {
  QImage image;
  QPoint origin;
};

// Outlined texts are costly to draw (rasterised glyphs, then the grown outline) and lists repeat
// the same names card after card: finished pictures are shared by every view of the process,
// keyed by everything that shapes them, the least recently used dropped past a few MB. They have
// their own store because a screen of result cards fills the process's pixmap cache with other
// pictures and the names were dropped from it before they came round again.
constexpr int kOutlinedPicturesBytes = 4 << 20;

QCache<QString, OutlinedPicture>& outlinedPictures() {
  static QCache<QString, OutlinedPicture> store(kOutlinedPicturesBytes);
  return store;
}

// The glyphs filled over the outline a round pen of `width` strokes around them, as a picture of
// just the inked pixels (`toDevice` maps the glyphs into device pixels; the picture's top-left
// pixel is `origin` there). The outline is the glyphs grown by
// half the width on every side, made from their coverage in device pixels by a disc-shaped
// maximum filter whose rim is weighted for smooth edges: it looks the same as stroking the
// curves at a fraction of the cost (stroking was most of the time lists of outlined names took
// to paint), and the glyphs are rasterised once for both.
OutlinedPicture outlinedGlyphs(const QPainterPath& glyphs, const QTransform& toDevice, qreal width,
                               const QColor& stroke, const QColor& fill) {
  const qreal radius = width / 2 * std::sqrt(std::abs(toDevice.determinant()));
  const int reach = static_cast<int>(std::ceil(radius + 1.25));
  // Where the glyphs reach (their bounds grown by the filter's reach).
  const QRect area =
      toDevice.map(glyphs).boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach);
  // The coverage is the alpha of the glyphs filled in black: Qt fills paths into 32-bit pictures
  // more than twice as fast as into one-byte alpha pictures, with the same coverage values.
  QImage coverage(area.size() + QSize(2 * reach, 2 * reach), QImage::Format_ARGB32_Premultiplied);
  coverage.fill(0);
  {
    QPainter c(&coverage);
    c.setRenderHint(QPainter::Antialiasing);
    c.setTransform(toDevice * QTransform::fromTranslate(reach - area.left(), reach - area.top()));
    c.fillPath(glyphs, Qt::black);
  }
  const int stride = coverage.width();
  std::vector<uchar> alpha(static_cast<std::size_t>(stride) * static_cast<std::size_t>(coverage.height()));
  for (int y = 0; y < coverage.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
    uchar* to = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    for (int x = 0; x < stride; ++x) to[x] = static_cast<uchar>(qAlpha(line[x]));
  }
  struct Tap {
    int offset;  // in the coverage's pixels
    int weight;  // out of 256
  };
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

  QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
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
  // Most of a text's picture lies beyond the filter's reach of any glyph: the inked coverage
  // pixels are counted over the square the filter reaches (along each row, then summed down the
  // rows), and a pixel with none stays clear without trying the taps.
  const int pictureWidth = picture.width();
  const int span = 2 * reach;
  std::vector<int> along(static_cast<std::size_t>(pictureWidth) *
                         static_cast<std::size_t>(coverage.height()));
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* a = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    int* counts = along.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth);
    int count = 0;
    for (int x = 0; x < span; ++x) count += a[x] != 0;
    for (int x = 0; x < pictureWidth; ++x) {
      count += a[x + span] != 0;
      counts[x] = count;
      count -= a[x] != 0;
    }
  }
  std::vector<int> around(static_cast<std::size_t>(pictureWidth), 0);
  const auto addRow = [&](int y, int sign) {
    const int* counts = along.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth);
    for (int x = 0; x < pictureWidth; ++x) around[static_cast<std::size_t>(x)] += sign * counts[x];
  };
  for (int y = 0; y < span; ++y) addRow(y, 1);
  for (int y = 0; y < picture.height(); ++y) {
    addRow(y + span, 1);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // (x, y) of the picture is (x + reach, y + reach) of the coverage.
    const uchar* row =
        alpha.data() + static_cast<std::size_t>(y + reach) * static_cast<std::size_t>(stride) + reach;
    for (int x = 0; x < pictureWidth; ++x) {
      if (around[static_cast<std::size_t>(x)] == 0) continue;
      const uchar* centre = row + x;
      int outline = 0;
      for (const Tap& t : taps) {
        if (t.weight <= outline) break;  // no later tap can raise it
        outline = std::max(outline, (centre[t.offset] * t.weight) >> 8);
      }
      if (outline == 0) continue;
      out[x] = mix(fillColour, *centre, strokeColour, std::min(outline, 255));
    }
    addRow(y, -1);
  }
  return {picture, area.topLeft()};
}

// The text's picture: glyphs only when there is no outline.
OutlinedPicture drawOutlined(const QPainterPath& glyphs, const QTransform& toDevice, qreal width,
                             const QColor& stroke, const QColor& fill) {
  if (glyphs.isEmpty()) return {};
  if (width > 0) return outlinedGlyphs(glyphs, toDevice, width, stroke, fill);
  const QRect area = toDevice.map(glyphs).boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
  p.fillPath(glyphs, fill);
  return {picture, area.topLeft()};
}

}  // namespace

void OutlinedText::forgetSharedPictures() {
  outlinedPictures().clear();
}

QString OutlinedText::shownText() const {
  return fitTextBlock(text_, font_, QSizeF(size()), options_.maxLines != 1, options_.maxLines,
                      options_.textAlign, false)
      .lines.join(QLatin1Char('\n'));
}

void OutlinedText::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  const bool wrap = options_.maxLines != 1;
  // The layout is kept for repaints at the same size.
  if (!painted_ || paintedSize_ != size()) {
    painted_ = fitTextBlock(text_, font_, QSizeF(size()), wrap, options_.maxLines, options_.textAlign);
    paintedSize_ = size();
  }
  QPainter p(this);
  paint(p, rect(), text_, options_, font_, fill_, &*painted_);
}

void OutlinedText::paint(QPainter& p, const QRect& rect, const QString& text, const Options& options,
                         const QFont& font, const QColor& fill, const TextBlock* layout) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const bool wrap = options.maxLines != 1;
  const int wrapWidth = wrap ? rect.width() : -1;
  // Placing the picture needs only the block's size: the glyphs are laid out when it is drawn.
  // A text that does not fit the rectangle ends in "…" (the kit's rule, fitTextBlock).
  std::optional<TextBlock> laid;
  if (!layout)
    laid = fitTextBlock(text, font, QSizeF(rect.size()), wrap, options.maxLines, options.textAlign, false);
  const QSizeF measured = layout ? layout->size : laid->size;
  // A shortened text depends on the room it was shortened to.
  const bool shortened = layout ? layout->truncated : laid->truncated;
  const QString shortenedTo =
      shortened ? QString::number(rect.width()) + QLatin1Char('x') + QString::number(rect.height())
                : QString();
  const auto glyphs = [&]() -> const QPainterPath& {
    if (!layout) {
      laid = fitTextBlock(text, font, QSizeF(rect.size()), wrap, options.maxLines, options.textAlign);
      layout = &*laid;
    }
    return layout->glyphs;
  };
  const QSizeF blockSize(wrap ? rect.width() : measured.width(), measured.height());
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, options.alignment, blockSize.toSize(), rect);
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QTransform device = p.deviceTransform();
  if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio) ||
      !qFuzzyCompare(device.m22(), ratio)) {
    // Drawn through a scaled painter (a fitted box draws its child smaller): the glyphs are drawn
    // at the size they are shown, as a shared picture scaled down would look blurred. Not shared:
    // the scale follows the room the box is given.
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.translate(box.topLeft());
    paintGlyphs(p, glyphs(), options.strokeWidth, options.strokeColor, fill, text);
    p.restore();
    return;
  }
  // Where the block starts in device pixels: whole pixels only move the picture, a fraction of one
  // changes how the glyphs fall on the pixels.
  const QPointF start = QPointF(box.topLeft()) * ratio;
  const QPoint whole(static_cast<int>(std::floor(start.x())), static_cast<int>(std::floor(start.y())));
  const QPointF phase = start - QPointF(whole);
  const QString key = text + QChar(0) + font.key() + QChar(0) + QString::number(fill.rgba(), 16) +
                      QLatin1Char('|') + QString::number(options.strokeColor.rgba(), 16) + QLatin1Char('|') +
                      QString::number(options.strokeWidth) + QLatin1Char('|') +
                      QString::number(options.maxLines) + QLatin1Char('|') +
                      QString::number(static_cast<int>(options.textAlign)) + QLatin1Char('|') +
                      QString::number(wrapWidth) + QLatin1Char('|') + shortenedTo + QLatin1Char('@') +
                      QString::number(ratio) + QLatin1Char('+') + QString::number(phase.x()) +
                      QLatin1Char(',') + QString::number(phase.y());
  QCache<QString, OutlinedPicture>& store = outlinedPictures();
  OutlinedPicture drawn;
  const OutlinedPicture* picture = store.object(key);
  if (!picture) {
    drawn = drawOutlined(
        glyphs(), QTransform::fromScale(ratio, ratio) * QTransform::fromTranslate(phase.x(), phase.y()),
        options.strokeWidth, options.strokeColor, fill);
    store.insert(key, new OutlinedPicture(drawn), std::max<qsizetype>(drawn.image.sizeInBytes(), 1));
    picture = &drawn;
  }
  if (picture->image.isNull()) return;
  // Only what falls inside the rectangle, as a view of it shows it: views that paint texts among
  // other things do not clip their painter to each text's rectangle.
  const QRect placed(whole + picture->origin, picture->image.size());
  const QRect shown = placed & QRect(rect.topLeft() * ratio, rect.size() * ratio);
  if (shown.isEmpty()) return;
  QImage image = shown == placed ? picture->image : picture->image.copy(shown.translated(-placed.topLeft()));
  image.setDevicePixelRatio(ratio);
  drawOutlinedPicture(p, QPointF(shown.topLeft()) / ratio, image,
                      {text, fill, options.strokeColor, options.strokeWidth});
}

void OutlinedText::paintGlyphs(QPainter& p, const QPainterPath& glyphs, qreal strokeWidth,
                               const QColor& stroke, const QColor& fill, const QString& text) {
  const QTransform device = p.deviceTransform();
  const OutlinedPicture drawn = drawOutlined(glyphs, device, strokeWidth, stroke, fill);
  if (drawn.image.isNull()) return;
  p.save();
  // One picture pixel on one device pixel: undo what maps this painter's coordinates there.
  p.setWorldTransform(device.inverted() * p.worldTransform());
  drawOutlinedPicture(p, drawn.origin, drawn.image, {text, fill, stroke, strokeWidth});
  p.restore();
}

#include "moc_outlined_text.cpp"
