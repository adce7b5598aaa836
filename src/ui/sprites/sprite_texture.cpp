/*
 * Draws one atlas picture: cuts its stored part out of the atlas image, tints it on request, and
 * paints it at its place in the full picture, turning a rotated part back a quarter turn.
 */
#include "ui/sprites/sprite_texture.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "ui/sprites/plain/atlas_format.h"

namespace {

QRectF toQRect(const AtlasRect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

}  // namespace

SpriteTexture::SpriteTexture(QPixmap image, const AtlasFrame& frame)
    : image_(std::move(image)),
      size_(frame.sourceWidth, frame.sourceHeight),
      name_(frame.name),
      rotated_(frame.rotated),
      frame_(toQRect(frame.frame)),
      source_(toQRect(frame.sourceRect)) {}

void SpriteTexture::drawTexture(QPainter& painter, const std::optional<QColor>& tint) const {
  // The stored part of the atlas: a rotated picture is stored a quarter turn clockwise, so its
  // stored part is frame.height wide and frame.width high.
  const QRectF stored = rotated_ ? QRectF(frame_.topLeft(), QSizeF(frame_.height(), frame_.width())) : frame_;
  // toAlignedRect rounds the stored part outward to whole pixels.
  QPixmap part = image_.copy(stored.toAlignedRect());
  if (tint) {
    QImage tinted = part.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinted);
    // SourceAtop paints the fill only where the part already has alpha and keeps that alpha, so
    // the tint replaces the colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(tinted.rect(), *tint);
    p.end();
    part = QPixmap::fromImage(std::move(tinted));
  }
  if (!rotated_) {
    painter.drawPixmap(QRectF(source_.topLeft(), source_.size()), part, QRectF(QPointF(), stored.size()));
    return;
  }
  painter.save();
  painter.rotate(-90);
  // With the painter turned by -90, point (u, v) lands at (v, -u): for source (10, 20) sized
  // 30×40, the target's corner (-60, 10) lands at (10, 60), the source's bottom-left.
  const QRectF target(-source_.top() - source_.height(), source_.left(), frame_.height(), frame_.width());
  painter.drawPixmap(target, part, QRectF(QPointF(), stored.size()));
  painter.restore();
}
