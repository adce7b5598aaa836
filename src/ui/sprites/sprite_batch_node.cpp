#include "ui/sprites/sprite_batch_node.h"

#include "ui/sprites/sprite_sheet.h"

void SpriteBatchNode::paint(QPainter& painter) {
  applyTransformForPivot(painter);
  const std::size_t n = cache_.transforms.size();
  if (!sheet_ || !sheet_->loaded() || n == 0) return;
  const QPixmap& atlas = sheet_->image();
  const bool tinted = blendMode_ == BlendMode::modulate && cache_.colors.size() == n;

  // Consecutive fragments from one picture go in one call; a change of picture starts a new run,
  // so the drawing order stays the insertion order.
  QPixmap runPixmap;
  fragments_.clear();
  auto flush = [&] {
    if (!fragments_.empty()) {
      painter.drawPixmapFragments(fragments_.data(), static_cast<int>(fragments_.size()), runPixmap);
    }
    fragments_.clear();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const AtlasTransform& t = cache_.transforms[i];
    const QRectF& frame = cache_.rects[i];
    QPixmap source = atlas;
    QRectF from = frame;
    double opacity = 1;
    if (tinted) {
      const QRgb color = cache_.colors[i];
      opacity = qAlpha(color) / 255.0;
      if (opacity <= 0) continue;
      if ((color & 0xFFFFFF) != 0xFFFFFF) {
        source = sheet_->tints().tinted(atlas, frame.toAlignedRect(), color);
        from = QRectF(QPointF(), frame.size());
      }
    }
    if (source.cacheKey() != runPixmap.cacheKey()) {
      flush();
      runPixmap = source;
    }
    // The anchor (source pixels) lands on the translation; fragments are placed by their centre.
    const double s = t.scale;
    const double x = t.translateX - s * t.anchorX + s * frame.width() / 2;
    const double y = t.translateY - s * t.anchorY + s * frame.height() / 2;
    fragments_.push_back(QPainter::PixmapFragment::create(QPointF(x, y), from, s, s, t.rotation, opacity));
  }
  flush();
}
