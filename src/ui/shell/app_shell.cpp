#include "ui/shell/app_shell.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/platform/standard_folder_provider.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/application_root.h"
#include "ui/shell/hot_keys.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_controller.h"

void prepareApplication() {
  installQtFlowDispatcher();
  ConfigManager::setFolderProvider(std::make_shared<StandardFolderProvider>());
  installKitShellSeams();
}

MainWindow* run(const RunOptions& options) {
  // Every scroll bar of every view, before the first is made.
  ThemedScrollBars::install();
  HotKeys::registerAll();
  auto* window = new MainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->prepare(options.windowSize);
  // A stored "always on top" holds from the first frame, not only after the settings row is tapped.
  WindowController::applyStoredAlwaysOnTop();
  // The view tree first, so that the window's first frame is already the loading view; its
  // start-up waits for that frame before the long steps.
  window->startViewTree();
  if (options.show) {
    window->paintAhead();
    window->show();
    bringToFront(window);
  }
  return window;
}

void bringToFront(QWidget* window) {
  if (!window->isVisible()) window->show();
  if (window->isMinimized()) window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  // The offscreen platform has no stacking of windows and warns about raising one.
  if (QGuiApplication::platformName() != "offscreen") window->raise();
  window->activateWindow();
}

QWidget* buildWindow(QWidget* parent) {
  return new ApplicationRoot(parent);
}
