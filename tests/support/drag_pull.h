// A mouse drag downwards on a scroll area's viewport and its release, as the window delivers it:
// the view under the press gets every event of the drag (the mouse grab), at fixed screen
// positions while the content moves under the pointer. What the pull-to-refresh views react to.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

// Presses `receiver` at `from` (its own coordinates), moves down in steps of `step` to `distance`
// and lets go.
inline void dragDown(QWidget* receiver, QPoint from, int distance, int step = 10) {
  const QPointF origin = receiver->mapToGlobal(QPointF(from));
  const auto send = [&](QEvent::Type type, int dy, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF global = origin + QPointF(0, dy);
    QMouseEvent event(type, receiver->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
  };
  send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
  for (int dy = step; dy <= distance; dy += step) send(QEvent::MouseMove, dy, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, distance, Qt::LeftButton, Qt::NoButton);
}

// Presses 100 above the centre of `viewport` (on the view there), moves down in steps of 10 to
// `distance` and lets go.
inline void dragDownAndRelease(QWidget* viewport, int distance) {
  const QPoint from = viewport->rect().center() - QPoint(0, 100);
  QWidget* under = viewport->childAt(from);
  QWidget* receiver = under ? under : viewport;
  dragDown(receiver, receiver->mapFrom(viewport, from), distance);
}
