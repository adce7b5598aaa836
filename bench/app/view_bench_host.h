// A shown top-level window of 1280 × 800 that view benchmarks lay their views out in and paint
// their first frame in, and the disposal that lets the deferred deletes run (outside the timed
// part).
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace view_bench {

inline constexpr QSize kWindow(1280, 800);

inline QWidget* host() {
  static QWidget* window = [] {
    auto* w = new QWidget;
    w->resize(kWindow);
    w->show();
    QCoreApplication::processEvents();
    return w;
  }();
  return window;
}

// Shows `view` in the host at the window's size and lets every pending layout run.
inline void layOut(QWidget* view) {
  view->setParent(host());
  view->setGeometry(QRect(QPoint(0, 0), kWindow));
  view->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents();
}

// Paints `view` now, as its first frame on the screen would: into the window's backing store.
inline void paint(QWidget* view) {
  view->repaint();
}

inline void dispose(QWidget* view) {
  delete view;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace view_bench
