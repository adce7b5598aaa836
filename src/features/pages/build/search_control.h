// The search pages' hold on the build search coordinator: its state, its extra-skill phase and
// progress, the elapsed time, and the calls that start and stop a search.
//
// The program uses the process's coordinator (CacheSimulator); tests install one that only
// records the calls and takes the states they set, so the pages are tried without worker
// threads. The results, the result filter and the notifier stay in CacheSimulator either way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "domain/buildsim/engine/worker_user_settings.h"
#include "domain/gamedata/build_simulator_state.h"

class SearchControl {
 public:
  virtual ~SearchControl() = default;

  virtual BuildSimulatorState state() const = 0;
  // Below 0 after a normal search; 0–6 once an extra-skill search has started.
  virtual int extraPhase() const = 0;
  // Percent done of a running extra-skill search.
  virtual std::int64_t extraProgress() const = 0;
  virtual std::int64_t elapsedMilliseconds() const = 0;
  // Why the last start failed; empty when it did not.
  virtual std::string lastError() const = 0;

  virtual void beginSearch(WorkerUserSettings settings) = 0;
  virtual void beginExtraSearch(WorkerUserSettings settings) = 0;
  virtual void resetSearch() = 0;

  // The installed control, or the process's coordinator.
  static SearchControl& current();
  // The process's coordinator, whatever is installed (a recording control passes calls on to it).
  static SearchControl& coordinator();
  // Null puts the process's coordinator back.
  static void install(std::shared_ptr<SearchControl> control);
};
