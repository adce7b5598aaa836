// The service callbacks the shell installs, and the process-wide update and download state that
// the drawer's update rows and the page frame's update badge show (module `Notify`).
//
// The state lives for the whole process; every start-up (initNotify) resets the flags.
#pragma once

#include <functional>
#include <string>

#include "base/flow/flow_state.h"
#include "ui/shell/startup_backend.h"

class Notify {
 public:
  // Fired when the download state, the counts, checkingUpdate or restartNeeded change (the two
  // update flags fire the refresh-all signal instead).
  static FlowVoid& downloadState();
  static inline DownloadState downloadingConfigs = DownloadState::DownloadEnded;
  static inline int downloadedCount = 0;
  static inline int downloadTotal = 0;
  static inline bool clientUpdateAvailable = false;
  static inline bool dataUpdateAvailable = false;
  static inline bool checkingUpdate = false;
  static inline bool restartNeeded = false;

  // Resets the flags and installs the five service callbacks, replacing earlier ones.
  static void initNotify();
  // Fetches the signed-in user's data ("/user/sync") and replaces the local copy; `done` (may be
  // empty) learns whether that happened. Only a refused sign-in (401) signs out. Any other failure
  // keeps the session and what was changed here; the user is told once (the request layer's
  // notice), and the sync is tried again in the background in the one retry loop of the requests
  // to the service (ServiceRetry: 5 s doubling to 5 minutes, or the longer Retry-After the service
  // asked for) on the program's scheduler, until it succeeds or the user signs out.
  static void resyncUserData(std::function<void(bool synced)> done = {});
  // Failed syncs in a row; 0 after a sync, a sign-out or a start.
  static int syncFailures();

  // The callbacks as installed.
  static void onRequestError(const std::string& path, const std::string& message, int status);
  static void onDownloadState(DownloadState state, int done, int total);
  static void onUpdateStatus(bool clientNeedsUpdate, bool dataUpdateAvailable);
  static void onDownloadComplete();
  static void onLoginStatus(bool signedIn);

  // The update check of F4 and the drawer's version rows: sets checkingUpdate (firing
  // downloadState), fetches the data-file list, clears it again. When no list came, the toast
  // says the network failed (nothing is known about updates); when one came and neither update
  // flag is set, the blue "newest version" toast; otherwise `whenAvailable` runs.
  static void checkUpdate(std::function<void()> whenAvailable);
  // Sets the loading flag (every main tab shows its progress) and restarts the view tree.
  static void restartWithLoading();

  // The quit confirmation, the back action when no view claims it (defined by the dialog layer):
  // opens one confirmation at a time and answers false. OK there sends the pending debounced
  // saves, then ends the process with code 0 through `exitProcess`.
  static bool onQuitApp();
  // Ends the process (tests replace it).
  static inline std::function<void(int code)> exitProcess;

  // The back handler's fallback (the quit confirmation); set by the back-key handling, which
  // initNotify then installs.
  static inline std::function<void()> installBackFallback;

 private:
  // Sends "/user/sync" and applies its result; a failure schedules the retry.
  static void requestSync(std::function<void(bool synced)> done);
  // No retry is due any more, and the streak is over.
  static void endSyncRetries();
};
