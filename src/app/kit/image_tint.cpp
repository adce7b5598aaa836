#include "app/kit/image_tint.h"

#include <QtGui/QPainter>

QImage tintImage(const QImage& image, const QColor& color, TintMode mode) {
  if (image.isNull() || !color.isValid()) return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  if (mode == TintMode::sourceIn) {
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
  } else {
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(out.rect(), color);
    // Multiply also paints the colour where the picture is transparent; keep only its shape.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, image);
  }
  return out;
}
