// What one sprite batch draws in one paint: per sprite an atlas transform, the source rectangle
// in the atlas image and, when sprites carry colours, a colour. The lists are emptied, not freed,
// between paints.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QRgb>

#include <vector>

struct AtlasTransform {
  double scale = 1;
  double rotation = 0;
  // Source pixels (relative to the source rectangle) that land on the translation.
  double anchorX = 0;
  double anchorY = 0;
  double translateX = 0;
  double translateY = 0;
};

class BatchCache {
 public:
  std::vector<AtlasTransform> transforms;
  std::vector<QRectF> rects;
  std::vector<QRgb> colors;  // one per transform, or none at all

  void cleanCache() {
    transforms.clear();
    rects.clear();
    colors.clear();
  }
};
