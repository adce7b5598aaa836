// What a scroll bar looks like to the user: whether it shows, and the colour in the middle of its
// thumb, taken from the bar's own picture with the thumb at its start.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QScrollBar>

#include <cstdlib>
#include <vector>

#include "ui/kit/themed_scroll_bars.h"

// The bar as it paints itself, without what its parents paint beneath it.
inline QImage barPicture(QScrollBar* bar) {
  QImage picture(bar->size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  bar->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  return picture;
}

// Whether two colours look the same (rounding apart).
inline bool sameColour(const QColor& a, const QColor& b) {
  const auto near = [](int x, int y) { return std::abs(x - y) <= 3; };
  return near(a.red(), b.red()) && near(a.green(), b.green()) && near(a.blue(), b.blue()) &&
         near(a.alpha(), b.alpha());
}

// The thumb's colour, with the bar moved to its start (and back).
inline QColor thumbColour(QScrollBar* bar) {
  const int value = bar->value();
  bar->setValue(bar->minimum());
  const QImage picture = barPicture(bar);
  bar->setValue(value);
  // Past the thumb's rounded end and its rim, in its middle across.
  const QPoint at =
      bar->orientation() == Qt::Vertical ? QPoint(picture.width() / 2, 14) : QPoint(14, picture.height() / 2);
  return picture.pixelColor(at);
}

// Drawn as the kit draws every bar: its thumb the theme's white at alpha 192.
inline bool themedThumb(QScrollBar* bar) {
  return sameColour(thumbColour(bar), ThemedScrollBars::thumbColor());
}

// The bars under `root` that show.
inline std::vector<QScrollBar*> shownScrollBars(QWidget* root) {
  std::vector<QScrollBar*> out;
  for (QScrollBar* bar : root->findChildren<QScrollBar*>()) {
    if (bar->isVisible()) out.push_back(bar);
  }
  return out;
}
