#include "ui/shell/window_controller.h"

#include "base/sdk/core/preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/main_window.h"

namespace {

class ProgramWindowController : public WindowController {
 public:
  void setAlwaysOnTop(bool on) override {
    MainWindow* window = MainWindow::instance();
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    // Changing a window flag hides the window: a shown one is shown again at once.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) window->show();
  }
};

std::shared_ptr<WindowController>& slot() {
  static std::shared_ptr<WindowController> controller = std::make_shared<ProgramWindowController>();
  return controller;
}

}  // namespace

WindowController& WindowController::current() {
  return *slot();
}

void WindowController::install(std::shared_ptr<WindowController> controller) {
  slot() = controller ? std::move(controller) : std::make_shared<ProgramWindowController>();
}

void WindowController::applyStoredAlwaysOnTop() {
  // Read from the store itself: the settings registry is built later, with the game data.
  current().setAlwaysOnTop(Dizezo::preferences().getBool("user_setting_always_on_top").value_or(false));
}
