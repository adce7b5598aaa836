// The program's implementations of the shell's seams, over the service client, the data sets,
// the game-data cache, the user data and the search; the program and its tools install them.
#pragma once

#include <functional>
#include <memory>

#include "ui/shell/shell_data.h"
#include "ui/shell/startup_backend.h"

class PreferencesStore;

class ProgramStartupBackend : public StartupBackend {
 public:
  // The configuration of this build, unless `configFor` says otherwise (tools and tests point
  // the hosts elsewhere).
  std::function<DizezoConfig(bool testHost)> configFor;

  DizezoConfig makeConfig(bool testHost) override;
  void setForceStable() override;
  void preloadInterfaceTexts() override;
  QFuture<void> initializeData() override;
  void initAnalytics() override;
  void analyticsSignIn(const std::string& userId) override;
  void analyticsSignOff() override;
  void initCache() override;
  void installUpdateHooks(UpdateHooks hooks) override;
  void autoLogin() override;
  QFuture<bool> fetchConfigs() override;
  QFuture<bool> downloadConfigs() override;
  std::string latestClientVersion() const override;
  int latestDataVersion() const override;
  void flushSaves(std::function<void()> done) override;
  void keepUnsentSaves() override;

 private:
  UpdateHooks hooks_;
};

// Installs the program's seams, and points the installed data set at the folder beside the
// program. `backend` may be configured further by the caller afterwards.
std::shared_ptr<ProgramStartupBackend> installProgramServices();
// Opens the preferences store once (by default the JSON file in the per-user configuration
// folder) and shares the one object between the service client and the settings registry. The
// program's own store keeps the unsaved changes (unsent_saves) in a file beside it; a store
// given (a test's) keeps them in memory.
void openPreferences(std::shared_ptr<PreferencesStore> store = nullptr);
