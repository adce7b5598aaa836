// The whole program started for a benchmark: offline (no sign-in or service host), on the
// installed data set, in a temporary home of its own, with the views `registerViews` fills in,
// and its console quiet. Returns the main window; waiting for the start to settle is the
// benchmark's own.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string_view>

#include "app/program/program_services.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/memory_credential_store.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/service/dizezo.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/main_window.h"

namespace bench_program {

template <typename RegisterViews>
MainWindow* startOffline(RegisterViews registerViews, const RunOptions& options) {
  QCoreApplication::setApplicationName("ollaro");
  static QTemporaryDir home;
  prepareApplication();
  installDialogLayer();
  setConsoleSink([](std::string_view) {});
  ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(home.path().toStdString()));
  Dizezo::setCredentialStore(std::make_shared<MemoryCredentialStore>());
  auto preferences = std::make_shared<MemoryPreferencesStore>();
  preferences->setBool("app_language_selected", true);
  openPreferences(preferences);
  registerViews();
  std::shared_ptr<ProgramStartupBackend> backend = installProgramServices();
  backend->configFor = [](bool testHost) {
    DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
    config.loginHost.clear();
    config.appHost.clear();
    return config;
  };
  return run(options);
}

}  // namespace bench_program
