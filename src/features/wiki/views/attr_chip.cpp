#include "features/wiki/views/attr_chip.h"

#include <QtGui/QPainter>

#include <cmath>

#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

// The kit chip's geometry: a 1-px inset, the 20 × 20 icon cell with the 18 × 18 icon, and the
// text inset 5 across and 2 along.
constexpr int kHeight = 24;
constexpr int kInset = 1;
constexpr int kIconCell = 20;
constexpr int kIcon = 18;
constexpr int kTextInsetX = 5;
constexpr qreal kStroke = 3;
constexpr const char* kIconFrame = "ui/stroke_icon_bg_5";

}  // namespace

AttrChip::AttrChip(const AssetImageRef& icon, const QString& text, const QColor& color,
                   std::optional<int> length, ImageFit fit, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text), color_(color), fit_(fit) {
  setAttribute(Qt::WA_TranslucentBackground);
  font_ = AppTheme::cur().caption.withWeight(700).font(AppTheme::baseFont());
  textSize_ = layoutTextBlock(text_, font_, -1, false, 1, TextAlign::start, false).size;
  setFixedHeight(kHeight);
  if (length) {
    setFixedWidth(*length);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
}

QSize AttrChip::sizeHint() const {
  const int textWidth = static_cast<int>(std::ceil(textSize_.width()));
  return {2 * kInset + kIconCell + 2 * kTextInsetX + textWidth, kHeight};
}

QSize AttrChip::minimumSizeHint() const {
  return sizeHint();
}

void AttrChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect cell(kInset, (height() - kIconCell) / 2, kIconCell, kIconCell);
  p.drawImage(cell, AssetImageCache::loadTinted(AssetPaths::pngPath(QString::fromLatin1(kIconFrame)),
                                                SharedColor::backgroundColor, TintMode::multiply));
  const QImage picture = AssetImageCache::loadTinted(
      AssetPaths::pngPath(AssetPaths::resolve(QString::fromStdString(icon_.name))),
      shared_wiki_widgets::assetRefTint(icon_.tint), TintMode::multiply);
  if (!picture.isNull()) {
    const QRectF iconBox(cell.x() + (kIconCell - kIcon) / 2.0, cell.y() + (kIconCell - kIcon) / 2.0, kIcon,
                         kIcon);
    p.save();
    p.setClipRect(iconBox);
    p.drawImage(fittedRect(picture.size(), iconBox, fit_), picture);
    p.restore();
  }

  if (!outlines_) outlines_ = layoutTextBlock(text_, font_, -1, false, 1, TextAlign::start);
  const qreal left = cell.right() + 1 + kTextInsetX;
  p.setClipRect(QRectF(left - kStroke, 0, width() - left - kInset - kTextInsetX + 2 * kStroke, height()));
  p.translate(left, (height() - textSize_.height()) / 2);
  p.strokePath(outlines_->glyphs,
               QPen(SharedColor::primaryColor, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(outlines_->glyphs, color_);
}

#include "moc_attr_chip.cpp"
