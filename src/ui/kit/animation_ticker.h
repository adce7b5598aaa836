// One frame clock for the kit's animations (ripples, slides, sprite motions, and the endless
// ornaments: fades and shimmers).
//
// A single timer drives every attached view while the view is shown in a window that is shown,
// not minimised and exposed, and is not inside a resting scope (a page under a cover, which the
// window does not draw). Two kinds of animation:
// - A plain one (`attach`) runs every frame while its view is shown, until it detaches itself.
// - An ambient one (`attachAmbient`), an ornament that would otherwise move forever, runs only
//   while the user is active (some input to the program within the active span) and at a lower
//   frame rate. Once the user is idle it plays on to the end of its current cycle, rests in the
//   pose of a cycle's start and draws nothing more until the user is active again. An idle page
//   thus draws no frames, and no page draws any while its window is hidden or minimised.
// The timer stops whenever no animation wants a frame; input, a shown view, an exposed window or
// the end of a rest starts it again. An attachment ends with its view.
#pragma once

#include <QtCore/QtGlobal>

#include <functional>

class QWidget;

class AnimationTicker {
 public:
  // How long after the user's last input ambient animations keep going.
  static constexpr qint64 kActiveSpanMs = 3000;
  // The frame interval of plain animations and of ambient ones.
  static constexpr int kFrameMs = 16;
  static constexpr int kAmbientFrameMs = 48;

  // Calls `tick` with the milliseconds since the view was first seen shown by the ticker, once
  // per frame while it is shown. `tick` returns false to detach itself.
  static void attach(QWidget* view, std::function<bool(qint64 elapsedMs)> tick);
  // Calls `tick` with the animation's own time, which advances only while it runs (the view shown
  // and the user active, or a cycle not yet ended). It starts at 0 and comes to rest at a
  // multiple of `periodMs`, which must be the pose at rest.
  static void attachAmbient(QWidget* view, qint64 periodMs, std::function<void(qint64 timeMs)> tick);

  // Makes the views inside `scope` (and `scope` itself) count as not shown while it rests: their
  // animations hold where they are and go on when the rest ends. Rests are not counted: one call
  // with false ends the scope's rest.
  static void setResting(QWidget* scope, bool resting);

  // Attached views still alive (diagnostics and tests).
  static int attachedCount();
  // Whether the frame clock is running (tests).
  static bool running();
  // Replaces the active span (tests); returns the previous one.
  static qint64 setActiveSpan(qint64 ms);
};
