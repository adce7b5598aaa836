#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <memory>
#include <string>

#include "app/placeholder_window.h"
#include "build_settings.h"
#include "flow/qt_flow_dispatcher.h"
#include "sdk/core/config_manager.h"
#include "sdk/core/logger.h"
#include "sdk/core/preferences_store.h"
#include "sdk/data/asset_bundle.h"
#include "sdk/platform/standard_folder_provider.h"
#include "sdk/service/dizezo.h"

int main(int argc, char** argv) {
  // Without a display the window still runs, offscreen, so the program works on servers and CI.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("ollaro");
  if (QGuiApplication::platformName() == "offscreen") consolePrint("No display found: running offscreen.");

  installQtFlowDispatcher();
  ConfigManager::setFolderProvider(std::make_shared<StandardFolderProvider>());
  const bool testHost = Dizezo::preferences().getBool("qyrd_test_mode").value_or(false);
  // The installed data set lives beside the program. With the test switch on, a stored set is
  // preferred whenever one is complete (never switched back during the run).
  AssetBundle::setInstalledRoot(
      AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
  if (testHost) ConfigManager::forceStable = true;
  Dizezo::initialize(DizezoConfig::fromBuildSettings(testHost),
                     Dizezo::devMode ? LogLevel::FINER : LogLevel::FINE)
      .then(&app, [] {
        Dizezo::log().info("Ollaro " + std::string(build_settings::clientVersion) + " started");
        // The load runs while the window shows.
        Dizezo::initializeData();
      });

  PlaceholderWindow window;
  window.show();
  return app.exec();
}
