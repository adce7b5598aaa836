// A node that draws one texture of an atlas, optionally tinted by a colour.
//
// Inside a SpriteBatchNode the batch draws it; alone it paints itself (a sprite without texture
// then shows a red rectangle of its size, which flags a missing picture while developing).
#pragma once

#include <QtGui/QColor>

#include <optional>

#include "ui/sprites/node_with_size.h"

class SpriteTexture;

class Sprite : public NodeWithSize {
 public:
  // A texture gives its full size and its pivot; none gives size zero and pivot (0.5, 0.5).
  explicit Sprite(const SpriteTexture* texture = nullptr);

  const SpriteTexture* texture() const { return texture_; }
  const std::optional<QColor>& color() const { return color_; }
  void setColor(std::optional<QColor> color);

  void paint(QPainter& painter) override;
  void visitBatch(BatchCache& cache) override;

 private:
  const SpriteTexture* texture_;
  std::optional<QColor> color_;
};
