// Start-up state of the process (module `init`): the developer display mode, the busy flag of
// user-data syncs and saves, the data-set load's first steps, and the client version's parts.
#pragma once

#include <cstdint>
#include <vector>

#include "base/flow/flow_state.h"

class Init {
 public:
  // Developer display mode: entry ids shown beside names. Read on first use from the setting
  // "app_debug_mode"; F5 and the developer page toggle it (setDebugMode stores it). While it is
  // on, standard output shows every log record; otherwise INFO and above.
  static bool debugMode();
  static void setDebugMode(bool on);
  static void showLogOnConsole(bool everything);

  // Set while a user-data sync or a save of a build or talisman waits for the service. Nothing
  // shows its value: each change refreshes the inner application root.
  static FlowBool& globalWaiting();
  // Sets it and refreshes its listeners.
  static void setGlobalWaiting(bool busy);

  // Starts usage analytics, installs the service callbacks (Notify::initNotify) and builds the
  // game-data cache, in one go.
  static void initialize();

  // The configured client version split at ".", each part an integer (0 when it is not one),
  // at least three parts.
  static std::vector<std::int64_t> parseClientVersion();

  // Forgets the developer mode read (tests).
  static void resetForTests();
};
