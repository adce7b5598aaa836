#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <cstdio>

#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/home/webview/webview_platform.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/start_check.h"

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
