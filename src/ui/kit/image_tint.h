// Colouring of pictures, the two ways the kit uses.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>

enum class TintMode {
  // The picture's shape filled with the colour (its own colours are dropped).
  sourceIn,
  // Every pixel multiplied by the colour; the picture keeps its own alpha. A translucent colour
  // tints only partly, as a translucent layer would.
  multiply,
};

// A tinted copy (premultiplied ARGB); an invalid colour returns the picture unchanged.
QImage tintImage(const QImage& image, const QColor& color, TintMode mode);
