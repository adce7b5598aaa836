// Small helpers shared by the kit's builders.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace kit_detail {

inline QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// An empty view that paints nothing.
inline QWidget* plainBox() {
  auto* w = new QWidget();
  w->setAttribute(Qt::WA_TranslucentBackground);
  return w;
}

}  // namespace kit_detail
