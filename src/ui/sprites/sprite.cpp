/*
 * Draws one atlas texture either by itself, scaled from the texture's size to the sprite's, or as
 * an entry appended to its batch's cache.
 */
#include "ui/sprites/sprite.h"

#include <QtGui/QPainter>

#include "ui/kit/theme_palette.h"
#include "ui/sprites/batch_cache.h"
#include "ui/sprites/sprite_texture.h"

Sprite::Sprite(const SpriteTexture* texture)
    : NodeWithSize(texture ? texture->size() : QSizeF(), texture ? texture->pivot() : QPointF(0.5, 0.5)),
      texture_(texture) {}

void Sprite::setColor(std::optional<QColor> color) {
  color_ = color;
  markNeedsPaint();
}

void Sprite::paint(QPainter& painter) {
  painter.save();
  applyTransformForPivot(painter);
  if (!texture_) {
    painter.fillRect(QRectF(QPointF(), size()), palette::debugMissing);
  } else if (texture_->size().width() > 0 && texture_->size().height() > 0) {
    // Scaling maps the texture's own size onto the node's size; a texture with a zero side draws
    // nothing.
    painter.scale(size().width() / texture_->size().width(), size().height() / texture_->size().height());
    texture_->drawTexture(painter, color_);
  }
  painter.restore();
}

void Sprite::visitBatch(BatchCache& cache) {
  if (!texture_) return;
  // Only the x scale counts in a batch, and the texture's rotation and the sprite's size do not.
  const double s = scaleX();
  const QRectF frame = texture_->frame();
  const QPointF trim = texture_->source().topLeft();
  const QPointF p = pivot();
  // The translation puts the pivot of the stored frame at the position, shifted by the trimmed
  // offset: scale 2, trim (4, 0), frame width 10 and pivot x 0.5 give x = position.x + 8 - 10.
  const QPointF t = position() + trim * s - QPointF(frame.width() * s * p.x(), frame.height() * s * p.y());
  cache.transforms.push_back({s, 0, p.x(), p.y(), t.x(), t.y()});
  cache.rects.push_back(frame);
  if (color_) cache.colors.push_back(color_->rgba());
}
