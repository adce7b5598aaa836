#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <cstdio>

#include "app/dialogs/dialog_layer.h"
#include "app/program/program_services.h"
#include "app/shell/app_shell.h"
#include "app/shell/start_check.h"
#include "app/views/register_views.h"
#include "buildsim/coordinator/cache_simulator.h"
#include "pages/account/account_dialog_setup.h"
#include "pages/home/webview/webview_platform.h"
#include "sdk/core/logger.h"
#include "sdk/service/tav_requests.h"

int main(int argc, char** argv) {
  // Without a display the window still runs, offscreen, so the program works on servers and CI.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  prepareWebViewPlatform();
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("ollaro");
  if (QGuiApplication::platformName() == "offscreen") std::puts("No display found: running offscreen.");

  prepareApplication();
  // Dialogs, toasts, the quit confirmation and the kit's floating views on the overlay layer.
  installDialogLayer();
  registerProgramViews();
  installWebViewPlatform();
  // The account dialog behind Dizezo::showLogin and the kit's sign-in prompts.
  installAccountDialog();
  openPreferences();
  installProgramServices();
  StartCheck::armIfRequested();
  run();
  const int status = app.exec();
  tav_requests::shutdown();
  CacheSimulator::instance().shutdown();
  return status;
}
