// One frame clock for the kit's endless animations (fades, shimmers, ripples).
//
// A single 60 Hz timer drives every attached view; views that are not visible are skipped, and
// the timer stops when nothing is attached. An attachment ends with its view.
#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QWidget;

class AnimationTicker {
 public:
  // Calls `tick` with the milliseconds since the view was first seen visible by the ticker, once
  // per frame while it is visible. `tick` returns false to detach itself.
  static void attach(QWidget* view, std::function<bool(qint64 elapsedMs)> tick);
  // Attached views still alive (diagnostics and tests).
  static int attachedCount();
};
