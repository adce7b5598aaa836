// One named picture of a texture atlas: the atlas image and where the picture lies in it.
//
// Textures belong to their SpriteSheet and stay usable until it is disposed. A trimmed picture
// keeps its full size; drawing it leaves the trimmed margin empty, so it lands where it lay in the
// full picture.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

#include <optional>
#include <string>

struct AtlasFrame;
class QPainter;

class SpriteTexture {
 public:
  SpriteTexture(QPixmap image, const AtlasFrame& frame);

  const QPixmap& image() const { return image_; }
  QSizeF size() const { return size_; }  // the full, untrimmed picture
  const std::string& name() const { return name_; }
  bool rotated() const { return rotated_; }
  QRectF frame() const { return frame_; }    // in the atlas image
  QRectF source() const { return source_; }  // in the full picture
  QPointF pivot() const { return {0, 0}; }

  // Draws the full picture at the painter's origin at its full size (the caller scales). A tint
  // replaces the colour of the picture's pixels and keeps their alpha.
  void drawTexture(QPainter& painter, const std::optional<QColor>& tint = std::nullopt) const;

 private:
  QPixmap image_;
  QSizeF size_;
  std::string name_;
  bool rotated_;
  QRectF frame_;
  QRectF source_;
};
