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

// Puts `view` into `layout` in the place of everything it held, shown at once. A view added to a
// shown parent would show only after the next layout pass, which gives its room to the views
// beside it meanwhile: a list beside a bar built anew grows for that pass, and a list at its end
// keeps the shorter reach and loses its place.
inline void replaceContent(QLayout* layout, QWidget* view) {
  clearLayout(layout);
  layout->addWidget(view);
  view->show();
}

// Puts `now` into `layout` in the place of `old`, shown at once (see replaceContent). `old` is
// hidden and taken out of its parent at once (a look-up among the parent's children finds only
// `now`), and deleted once the event in progress is over.
inline void replaceView(QLayout* layout, QWidget* old, QWidget* now) {
  delete layout->replaceWidget(old, now);
  now->show();
  old->hide();
  old->setParent(nullptr);
  old->deleteLater();
}

}  // namespace kit_detail
