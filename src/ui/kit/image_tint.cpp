#include "ui/kit/image_tint.h"

#include <QtGui/QPainter>

#include <cmath>

QImage tintImage(const QImage& image, const QColor& color, TintMode mode) {
  if (image.isNull() || !color.isValid()) return image;
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  if (mode == TintMode::sourceIn) {
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    p.end();
    return out;
  }
  p.end();
  // Multiply each pixel's colour by the tint, keeping its alpha: white leaves a picture as it is,
  // its soft edges too (a multiply blend laid over the picture also mixes the colour into every
  // pixel that is not fully opaque). A tint with alpha multiplies only that share.
  const double a = color.alphaF();
  const auto factor = [a](double channel) {
    return static_cast<int>(std::lround((channel * a + 1 - a) * 256));
  };
  const int fr = factor(color.redF()), fg = factor(color.greenF()), fb = factor(color.blueF());
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb px = line[x];
      line[x] = qRgba((qRed(px) * fr + 128) >> 8, (qGreen(px) * fg + 128) >> 8, (qBlue(px) * fb + 128) >> 8,
                      qAlpha(px));
    }
  }
  return out;
}
