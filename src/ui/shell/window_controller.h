// The desktop window controller's calls that pages make after start-up (keeping the window above
// all others), behind an interface so tests can record them. By default it acts on the program's
// window (MainWindow::instance()); without one it does nothing.
#pragma once

#include <memory>

class WindowController {
 public:
  virtual ~WindowController() = default;
  // Keeps the window above all others, or lets others cover it again.
  virtual void setAlwaysOnTop(bool on) = 0;

  static WindowController& current();
  // Null brings the program's window back.
  static void install(std::shared_ptr<WindowController> controller);
  // The window set-up's part: the stored "user_setting_always_on_top" (off when absent), read from
  // the preferences store, applied through the current controller.
  static void applyStoredAlwaysOnTop();
};
