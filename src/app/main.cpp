#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <cstdio>

#include "app/program/already_running_notice.h"
#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/platform/single_instance.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/home/webview/webview_platform.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/main_window.h"
#include "ui/shell/quit_after_saves.h"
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
  // One copy per user: a second one would write the preferences, the credentials and the kept
  // unsent changes from its own memory over the first one's. So this comes before anything reads
  // or writes them (or the log file). The lock is held until the process has ended, past the last
  // write of whatever ends after main: the object is never destroyed.
  auto* instance = new SingleInstance(SingleInstance::defaultFolder());
  switch (instance->claim()) {
    case SingleInstance::Start::Shown:
      std::puts("Already running for this user: its window is brought to the front.");
      return 0;
    case SingleInstance::Start::NoAnswer:
      std::fprintf(stderr, "Already running for this user, but %s.\n", instance->problem().c_str());
      // Started from a menu, nobody reads stderr.
      tellAlreadyRunningButUnreachable(*instance);
      return 1;
    case SingleInstance::Start::Unguarded:
      std::fprintf(stderr, "Not guarded against a second copy: %s.\n", instance->problem().c_str());
      break;
    case SingleInstance::Start::First:
      // Still the only copy; only a later start's request to show the window cannot arrive.
      if (!instance->problem().empty()) std::fprintf(stderr, "Note: %s.\n", instance->problem().c_str());
      break;
  }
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
  MainWindow* window = run();
  instance->onShowRequested([window] {
    // An ending copy does not come back: the later start waits for it to end and starts anew.
    if (quitUnderWay()) return false;
    bringToFront(window);
    return true;
  });
  const int status = app.exec();
  // Every thread the program started (the data-set load, which stops at its next table, the
  // writers of kept files, the search workers, the network clients' threads) is told to stop and
  // joined here, before the statics that exit() destroys could still be in use by one of them.
  ThreadStop::stopAll();
  return status;
}
