// Mouse and wheel input for tests of views, in two kinds:
//   - sendMouse, sendTap, sendDrag and sendWheel give their events to exactly the receiver named;
//   - sendMouseUnder, tapAt, tap, dragUnder and turnWheel give them to the deepest view shown at
//     the point, as the window does (a view that ignores an event passes it to its parent).
// Every event carries the screen position of its point and the buttons a platform gives for its
// type; a drag's events all go to the view that got its press (the mouse grab), at screen
// positions fixed from the press on, so content that moves under the pointer meets it elsewhere.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <QtWidgets/QWidget>

// A mouse event with the buttons a platform gives for its type: a press and a release are of
// `button`; a press and a move hold it, so a move with Qt::NoButton is the pointer passing over.
inline QMouseEvent platformMouseEvent(QEvent::Type type, QPointF at, QPointF global, Qt::MouseButton button) {
  return QMouseEvent(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                     type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                     Qt::NoModifier);
}

// One mouse event at `at` (the receiver's own coordinates). With `timestampMs`, the event carries
// that time; 0 is none (the receiver reads its own clock).
inline void sendMouse(QWidget* receiver, QEvent::Type type, QPointF at,
                      Qt::MouseButton button = Qt::LeftButton, quint64 timestampMs = 0) {
  QMouseEvent event = platformMouseEvent(type, at, receiver->mapToGlobal(at), button);
  event.setTimestamp(timestampMs);
  QCoreApplication::sendEvent(receiver, &event);
}

// The same given to a window, which passes it on as it passes the platform's events.
inline void sendMouse(QWindow* window, QEvent::Type type, QPointF at,
                      Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent event = platformMouseEvent(type, at, window->mapToGlobal(at), button);
  QCoreApplication::sendEvent(window, &event);
}

// The view an event at `at` of `view` reaches first: the deepest one shown there, or `view`.
inline QWidget* viewUnder(QWidget* view, QPointF at) {
  QWidget* under = view->childAt(at.toPoint());
  return under ? under : view;
}

// One mouse event at `at` of `view`, given to the view under it.
inline void sendMouseUnder(QWidget* view, QEvent::Type type, QPointF at,
                           Qt::MouseButton button = Qt::LeftButton) {
  QWidget* receiver = viewUnder(view, at);
  sendMouse(receiver, type, receiver->mapFrom(view, at), button);
}

// A press and a release of the left button at `at` of `receiver`; no release when the press
// deleted it.
inline void sendTap(QWidget* receiver, QPointF at) {
  const QPointer<QWidget> alive(receiver);
  sendMouse(receiver, QEvent::MouseButtonPress, at);
  if (alive) sendMouse(receiver, QEvent::MouseButtonRelease, at);
}

// A tap at `at` of `view`, given to the view under it.
inline void tapAt(QWidget* view, QPointF at) {
  QWidget* receiver = viewUnder(view, at);
  sendTap(receiver, receiver->mapFrom(view, at));
}

// A tap at the centre of `view`, given to the view there.
inline void tap(QWidget* view) {
  tapAt(view, view->rect().center());
}

// A press at `from` of `receiver`, `steps` even moves to `to` and the release there. With
// `msPerStep`, the events carry times that far apart (from 1000 ms on), as a platform's events do
// however late this thread gets to send them.
inline void sendDrag(QWidget* receiver, QPointF from, QPointF to, int steps = 4, int msPerStep = 0) {
  const QPointF start = receiver->mapToGlobal(from);
  const QPointF end = receiver->mapToGlobal(to);
  const auto send = [&](QEvent::Type type, QPointF global, int step) {
    const quint64 time = msPerStep ? 1000 + static_cast<quint64>(step * msPerStep) : 0;
    sendMouse(receiver, type, receiver->mapFromGlobal(global), Qt::LeftButton, time);
  };
  send(QEvent::MouseButtonPress, start, 0);
  for (int step = 1; step <= steps; ++step)
    send(QEvent::MouseMove, start + (end - start) * step / steps, step);
  send(QEvent::MouseButtonRelease, end, steps);
}

// A drag from `from` to `to` of `view`, pressed on the view under `from`.
inline void dragUnder(QWidget* view, QPointF from, QPointF to, int steps = 4) {
  QWidget* receiver = viewUnder(view, from);
  sendDrag(receiver, receiver->mapFrom(view, from), receiver->mapFrom(view, to), steps);
}

// A pull on a scroll area's viewport, as the pull-to-refresh views take it: pressed 100 above its
// centre on the view there, down by `distance` in steps of 10, and let go.
inline void dragDownAndRelease(QWidget* viewport, int distance) {
  const QPoint from = viewport->rect().center() - QPoint(0, 100);
  dragUnder(viewport, from, from + QPoint(0, distance), distance / 10);
}

// A wheel turn at `at` of `receiver` by `angle` (eighths of a degree, 120 a notch) or, from a
// touchpad, by `pixels`, within a touchpad's stroke of `phase`. Sent, it stays with the receiver.
inline void sendWheel(QWidget* receiver, QPointF at, QPoint angle, QPoint pixels = {},
                      Qt::ScrollPhase phase = Qt::NoScrollPhase) {
  QWheelEvent event(at, receiver->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
  QCoreApplication::sendEvent(receiver, &event);
}

// A wheel turn at `at` of `view` as the window system delivers it: to the view under the pointer,
// marked as coming from the platform, so that Qt passes it on to the parents when that view lets
// it go. (QCoreApplication::sendEvent would clear the mark, and a turn merely sent stays with its
// receiver: the application's notify is called as the platform's delivery calls it.) Qt's test
// library has no wheel helper; its QSpontaneKeyEvent marks the turn.
inline void turnWheel(QWidget* view, QPoint at, QPoint angle, QPoint pixels = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = viewUnder(view, at);
  const QPointF global = view->mapToGlobal(QPointF(at));
  QWheelEvent event(target->mapFromGlobal(global), global, pixels, angle, Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(target, &event);
}
