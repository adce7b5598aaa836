// What the start-up drives below the shell: the service client's configuration and data set, the
// game-data cache, the account operations, the data-file update, usage analytics and the
// debounced saves.
//
// The program installs the implementation over those modules; start-up tests install fakes
// where the real module would need the network or a long wait. Interface thread only.
#pragma once

#include <QtCore/QFuture>

#include <functional>
#include <memory>
#include <string>

#include "base/sdk/service/dizezo_config.h"
#include "base/sdk/service/download_state.h"

// The three data-update callbacks of the service client.
struct UpdateHooks {
  // A data-file list arrived: (program update needed, data update available).
  std::function<void(bool clientNeedsUpdate, bool dataUpdateAvailable)> updateStatus;
  std::function<void(DownloadState state, int done, int total)> downloadState;
  // A download ended with a complete newer set.
  std::function<void()> downloadFinished;
};

class StartupBackend {
 public:
  virtual ~StartupBackend() = default;

  // The service configuration: hosts, keys and the sign-in service id of this build, with the
  // test application host when `testHost` is on.
  virtual DizezoConfig makeConfig(bool testHost) = 0;
  // Makes loading the data set prefer the stored set whenever one exists.
  virtual void setForceStable() = 0;
  // Before the view tree is built: the interface texts of the stored application language, so
  // the loading view speaks it from its first frame. Without one, the defaults show until the
  // data set is loaded.
  virtual void preloadInterfaceTexts() {}
  // Purges an outdated stored set, promotes a completely downloaded newer one and loads the data
  // set with its localisation tables; completes on the interface thread in every case.
  virtual QFuture<void> initializeData() = 0;
  // Starts usage analytics (the caller does not wait).
  virtual void initAnalytics() = 0;
  virtual void analyticsSignIn(const std::string& userId) = 0;
  virtual void analyticsSignOff() = 0;
  // Builds the game-data cache anew.
  virtual void initCache() = 0;
  // Installs the data-update callbacks of the service client, replacing earlier ones.
  virtual void installUpdateHooks(UpdateHooks hooks) = 0;
  // Starts the automatic sign-in with the stored token; the outcome arrives through the
  // service client's login-status callback.
  virtual void autoLogin() = 0;
  // Requests the data-file list; completes when the request has ended (true when a list came).
  virtual QFuture<bool> fetchConfigs() = 0;
  // Downloads the missing and changed data files; completes at the end with the result.
  virtual QFuture<bool> downloadConfigs() = 0;
  // The newest program version and the highest data minor version of the last list.
  virtual std::string latestClientVersion() const = 0;
  virtual int latestDataVersion() const = 0;
  // Sends the pending debounced saves now, and the saves of merges after refusals; `done` runs
  // once every reply or failure is in. What they hold is written to the disk at once meanwhile.
  virtual void flushSaves(std::function<void()> done) = 0;
  // At the end of the program: keeps what the saves have not got to the service for the next
  // start.
  virtual void keepUnsentSaves() = 0;

  static StartupBackend& current();
  static void install(std::shared_ptr<StartupBackend> backend);
};
