// An entry of the overlay layer that the back step can close like a route: a dialog, a bottom
// popup, a full-screen page. (Drawers are closed through their own entry.)
#pragma once

class QWidget;

class OverlayRoute {
 public:
  virtual ~OverlayRoute() = default;
  // Closes the entry without a result.
  virtual void popRoute() = 0;

  // The route around `view`, or nullptr.
  static OverlayRoute* around(const QWidget* view);
};
