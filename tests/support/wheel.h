// A mouse-wheel turn as the window system delivers it: to the widget under the pointer, marked as
// coming from the platform, so that Qt passes it on to the parents when that widget lets it go.
// (QCoreApplication::sendEvent would clear the mark, and a turn merely sent stays with its
// receiver: the application's notify is called as the platform's delivery calls it.)
#pragma once

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// The same door QtTest uses for the events it makes: QEvent lets this class mark one spontaneous.
class QSpontaneKeyEvent {
 public:
  static void setSpontaneous(QEvent* event) { event->setSpontaneous(); }
};

// Turns the wheel at `at` of `view` by `angle` (eighths of a degree, 120 a notch) or, from a
// touchpad, by `pixels`.
inline void turnWheel(QWidget* view, QPoint at, QPoint angle, QPoint pixels = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = view->childAt(at);
  if (target == nullptr) target = view;
  const QPointF global = view->mapToGlobal(QPointF(at));
  QWheelEvent event(target->mapFromGlobal(global), global, pixels, angle, Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(target, &event);
}
