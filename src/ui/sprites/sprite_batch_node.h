// A node that draws every sprite below it from one atlas in one pass.
//
// Each paint collects the subtree (sprites placed by their own position and scale in the batch's
// coordinates; nodes in between add no transform) and draws it with QPainter's pixmap fragments,
// in insertion order. With the modulate blend a sprite's colour multiplies its picture, alpha
// included: the picture is drawn from the atlas's tint cache at the colour's opacity. All sprites
// of a batch carry a colour, or none does.
#pragma once

#include <QtGui/QPainter>

#include <vector>

#include "ui/sprites/batch_cache.h"
#include "ui/sprites/node_with_size.h"

class SpriteSheet;

class SpriteBatchNode : public NodeWithSize {
 public:
  enum class BlendMode { src, modulate };

  // The batch refers to `sheet` and does not own it.
  explicit SpriteBatchNode(const SpriteSheet* sheet) : sheet_(sheet) {}

  const SpriteSheet* spriteSheet() const { return sheet_; }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode mode) { blendMode_ = mode; }
  BatchCache& cache() { return cache_; }

  SpriteBatchNode* asBatchNode() override { return this; }
  // Draws what the last collection put into the cache.
  void paint(QPainter& painter) override;

 private:
  const SpriteSheet* sheet_;
  BlendMode blendMode_ = BlendMode::src;
  BatchCache cache_;
  std::vector<QPainter::PixmapFragment> fragments_;
};
