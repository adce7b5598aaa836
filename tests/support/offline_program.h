// The program's own start-up services in a test, over the test's preferences store, with both
// service hosts on a loopback port nobody listens on: the start-up loads the installed default
// data set and every request fails at once, so no test waits for or reaches a network.
#pragma once

#include <memory>
#include <string>

#include "app/program/program_services.h"
#include "base/sdk/service/dizezo_config.h"
#include "support/standin_process.h"

// The built configuration with the sign-in and application hosts on a closed port.
inline DizezoConfig offlineConfig(bool testHost) {
  DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
  const std::string offline = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
  config.loginHost = offline;
  config.appHost = offline;
  return config;
}

// Opens `preferences`, installs the program's services and points them at offlineConfig.
inline std::shared_ptr<ProgramStartupBackend> installOfflineProgram(
    std::shared_ptr<PreferencesStore> preferences) {
  openPreferences(std::move(preferences));
  std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
  program->configFor = &offlineConfig;
  return program;
}
