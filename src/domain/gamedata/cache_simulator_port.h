// The build search coordinator and its result store, as the game-data cache sees them.
//
// The search engine lives above this layer. It implements these two interfaces and hands the
// port to the cache at start-up; the cache then installs the coordinator's three callbacks
// (Cache::initSimulatorCallbacks). Found builds stay opaque here: the cache only collects them
// and passes them on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/buildsim/records/id_map.h"
#include "domain/gamedata/build_simulator_state.h"

class FlowVoid;
class GearBuildSummary;

using GearBuildSummaryList = std::vector<std::shared_ptr<GearBuildSummary>>;

// The coordinator (`BuildSimulator`). It calls each callback on the interface thread, with
// itself as the first argument, and skips a callback that is unset.
class SearchCoordinator {
 public:
  virtual ~SearchCoordinator() = default;

  // A batch of results accepted from the basic worker while working (possibly empty).
  std::function<void(SearchCoordinator&, const GearBuildSummaryList&)> onResults;
  // The extra skills found (skill id × 100 + level each), before the last extra phase.
  std::function<void(SearchCoordinator&, const std::vector<std::int64_t>&)> onExtraSkills;
  // Every change of the coordinator's state.
  std::function<void(SearchCoordinator&, BuildSimulatorState)> onStateChanged;

  // Entries of the running-worker map; read for a log line only.
  virtual std::size_t workerCount() const = 0;
  // The extra-search phase number (−1 while a normal search runs); read for a log line only.
  virtual int extraPhase() const = 0;
};

// The search module (`CacheSimulator`): the coordinator and the results the pages show.
class CacheSimulatorPort {
 public:
  virtual ~CacheSimulatorPort() = default;

  // `coresim`: created on first use (which starts the workers), then kept for the process.
  virtual SearchCoordinator& coresim() = 0;
  // `searchResults`: every result received in the current search.
  virtual GearBuildSummaryList& searchResults() = 0;
  // Appends to the filtered results those of `results` that pass the result filter.
  virtual void applySkillFilterOnResults(const GearBuildSummaryList& results) = 0;
  // Recounts the extra skills of the filtered results against the wanted levels (skill id →
  // level, −k → free slots of cell k); returns the sorted list of extra skills.
  virtual std::vector<std::int64_t> updateExtraSkills(const IdMap<std::int64_t>& neededSkills) = 0;
  // `allExtraSkills`: what the extra-skill search found.
  virtual std::vector<std::int64_t>& allExtraSkills() = 0;
  // `simUpdate`: the notifier the search pages rebuild on.
  virtual FlowVoid& simUpdate() = 0;
};
