// Input helpers of the controls' tests.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controls_test {

// A press and a release at `pos` of `top`, delivered to the deepest view there the way the window
// would: a view that ignores the press passes it to its parent.
inline void tapAt(QWidget* top, QPoint pos) {
  QWidget* target = top->childAt(pos);
  if (!target) target = top;
  const QPointF local = target->mapFrom(top, pos);
  const QPointF global = top->mapToGlobal(pos);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

inline void sendButton(QWidget* target, QEvent::Type type) {
  const QPointF pos(target->width() / 2.0, target->height() / 2.0);
  QMouseEvent e(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

inline void settleControls() {
  QCoreApplication::processEvents();
}

inline QColor alphaOf(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace controls_test
