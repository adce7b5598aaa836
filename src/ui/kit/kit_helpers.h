// Small helpers shared by the kit's builders.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace kit_detail {

inline QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// `c`, or `fallback` while `c` is unset (a theme colour before a theme has been applied).
inline QColor validOr(const QColor& c, const QColor& fallback) {
  return c.isValid() ? c : fallback;
}

// An empty view that paints nothing.
inline QWidget* plainBox() {
  auto* w = new QWidget();
  w->setAttribute(Qt::WA_TranslucentBackground);
  return w;
}

// Lays `layout`'s views edge to edge: no margin around them and no gap between them. Most views
// stack their parts this way and say where they want room.
template <class Layout>
Layout* flush(Layout* layout) {
  layout->setContentsMargins(QMargins());
  layout->setSpacing(0);
  return layout;
}

// No margin around `layout`'s views; the gap between them stays the layout's own.
template <class Layout>
Layout* noMargins(Layout* layout) {
  layout->setContentsMargins(QMargins());
  return layout;
}

// Empties `layout`: its views are hidden at once and deleted once the event in progress is over
// (a tap inside one of them may be what asked for the change).
inline void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

}  // namespace kit_detail
