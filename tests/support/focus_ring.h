// Whether a keyboard focus ring reads where it is painted: the picture of a control with the focus
// against the picture of the same place without it. All round the picture's edges (within `depth`
// px of them, the 6 px of each corner left out for rounded shapes) some pixel must differ at a
// contrast of 3:1 or more (WCAG 2's ratio), as a focus indicator should against what it replaces.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <string>

namespace focus_ring {

inline double luminance(QRgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
inline double contrast(QRgb a, QRgb b) {
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

struct Reading {
  int edge = 0;      // positions along the edges looked at
  int unmarked = 0;  // of those, where nothing read
  // At most a tenth unmarked: the ring reads all round.
  bool reads() const { return edge > 0 && unmarked * 10 <= edge; }
  std::string describe() const {
    return std::to_string(unmarked) + " of " + std::to_string(edge) + " edge pixels unmarked";
  }
};

inline Reading read(const QImage& withFocus, const QImage& withoutFocus, int depth = 12) {
  const QImage with = withFocus.convertToFormat(QImage::Format_RGB32);
  const QImage without = withoutFocus.convertToFormat(QImage::Format_RGB32);
  Reading r;
  const int w = std::min(with.width(), without.width());
  const int h = std::min(with.height(), without.height());
  depth = std::max(1, std::min({depth, w / 3, h / 3}));
  const auto marked = [&](int x, int y, int dx, int dy) {
    for (int d = 0; d < depth; ++d) {
      if (contrast(with.pixel(x + d * dx, y + d * dy), without.pixel(x + d * dx, y + d * dy)) >= 3.0)
        return true;
    }
    return false;
  };
  for (int x = 6; x < w - 6; ++x) {
    r.edge += 2;
    r.unmarked += !marked(x, 0, 0, 1) + !marked(x, h - 1, 0, -1);
  }
  for (int y = 6; y < h - 6; ++y) {
    r.edge += 2;
    r.unmarked += !marked(0, y, 1, 0) + !marked(w - 1, y, -1, 0);
  }
  return r;
}

}  // namespace focus_ring
