/*
 * Paints a whole chip itself. The constructor measures the text once for the size hint. paintEvent
 * draws the tinted frame, the clipped icon and the outlined glyphs, and caches the glyph outlines
 * on first paint. All geometry comes from st::paramChip, so changing that style moves every chip.
 */
#include "features/wiki/views/attr_chip.h"

#include <QtGui/QPainter>

#include <cmath>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_style.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

// Drawn with the wiki's parameter chip's geometry (st::paramChip), as one view.
constexpr const char* kIconFrame = "ui/stroke_icon_bg_5";

}  // namespace

AttrChip::AttrChip(const AssetImageRef& icon, const QString& text, const QColor& color,
                   std::optional<int> length, ImageFit fit, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text), color_(color), fit_(fit) {
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = AppTheme::cur().caption.withWeight(700).font(AppTheme::baseFont());
  // The text is measured unbounded on one line. This size drives sizeHint and also the vertical
  // centring of the text when painting.
  textSize_ = layoutTextBlock(text_, font_, -1, false, 1, TextAlign::start, false).size;
  setFixedHeight(st::paramChip.height);
  if (length) {
    setFixedWidth(*length);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
}

// Width is the frame margins plus the icon cell plus the value padding plus the text width rounded
// up; a text 37.2 wide counts as 38. Height is always the chip style's height.
QSize AttrChip::sizeHint() const {
  const ParamChipStyle& st = st::paramChip;
  const int textWidth = static_cast<int>(std::ceil(textSize_.width()));
  return {st.frame.left() + st.frame.right() + st.iconCell.width() + st.valuePadding.left() +
              st.valuePadding.right() + textWidth,
          st.height};
}

// Equal to sizeHint, so a layout never squeezes an expanding chip below its text.
QSize AttrChip::minimumSizeHint() const {
  return sizeHint();
}

void AttrChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const ParamChipStyle& st = st::paramChip;
  const QRect cell(QPoint(st.frame.left(), (height() - st.iconCell.height()) / 2), st.iconCell);
  p.drawImage(cell, AssetImageCache::loadTinted(AssetPaths::pngPath(QString::fromLatin1(kIconFrame)),
                                                SharedColor::backgroundColor, TintMode::multiply));
  const QImage picture = AssetImageCache::loadTinted(
      AssetPaths::pngPath(AssetPaths::resolve(QString::fromStdString(icon_.name))),
      shared_wiki_widgets::assetRefTint(icon_.tint), TintMode::multiply);
  // If the picture fails to load, it is skipped, and the frame and text are still drawn.
  if (!picture.isNull()) {
    const QRectF iconBox(QPointF(cell.x() + (st.iconCell.width() - st.icon.width()) / 2.0,
                                 cell.y() + (st.iconCell.height() - st.icon.height()) / 2.0),
                         QSizeF(st.icon));
    p.save();
    // Clipping to the icon box keeps a cover-fitted picture from spilling past the box.
    p.setClipRect(iconBox);
    p.drawImage(fittedRect(picture.size(), iconBox, fit_), picture);
    p.restore();
  }

  // The outlines are built once and then reused; text_ has no setter, so they never go stale.
  if (!outlines_) outlines_ = layoutTextBlock(text_, font_, -1, false, 1, TextAlign::start);
  const qreal left = cell.right() + 1 + st.valuePadding.left();
  const qreal stroke = st.valueStroke;
  // The clip is widened by one stroke on each side so the outline shows at the edges. Text longer
  // than a fixed-width chip is cut before the right padding.
  p.setClipRect(QRectF(left - stroke, 0,
                       width() - left - st.frame.right() - st.valuePadding.right() + 2 * stroke, height()));
  p.translate(left, (height() - textSize_.height()) / 2);
  OutlinedText::paintGlyphs(p, outlines_->glyphs, stroke, SharedColor::primaryColor, color_);
}

#include "moc_attr_chip.cpp"
