// The interface side of the build search: the coordinator, every result of the current search,
// the results that pass the user's filter, the extra skills those results offer, the extra skills
// of the last extra-skill search, and the notifier the search pages rebuild on. One per process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/flow/flow_state.h"
#include "domain/buildsim/coordinator/build_simulator.h"
#include "domain/gamedata/cache_simulator_port.h"

class CacheSimulator : public CacheSimulatorPort {
 public:
  // The process's instance.
  static CacheSimulator& instance();
  // What the coordinator is made with; set before its first use.
  static void setServices(BuildSimulatorServices services);

  // `coresim`: created on first use, which starts the workers.
  SearchCoordinator& coresim() override { return simulator(); }
  BuildSimulator& simulator();
  // Stops the workers and waits for their threads. Called before the process ends: a search
  // still running while the process's statics are destroyed would use freed data.
  void shutdown();
  GearBuildSummaryList& searchResults() override { return searchResults_; }
  std::vector<std::int64_t>& allExtraSkills() override { return allExtraSkills_; }
  FlowVoid& simUpdate() override { return simUpdate_; }

  // Re-filters every result (filterResults starts again in search order) and fires simUpdate.
  void applySkillFilter();
  // Counts the re-filterings: a view that keeps its own order over filterResults lays it again
  // when this moved on.
  int filterRevision() const { return filterRevision_; }
  // Appends those of `results` that pass the filter to filterResults; fires nothing.
  void applySkillFilterOnResults(const GearBuildSummaryList& results) override;
  // Recounts the extra skills the filtered results offer against the wanted levels (skill id →
  // level, −k → free slots of cell k); returns filterExtraSkills. Fires nothing.
  std::vector<std::int64_t> updateExtraSkills(const IdMap<std::int64_t>& wanted) override;
  // Counts one offer of an extra skill, its level capped at 7.
  void addGoodSkill(std::int64_t idPart, std::int64_t level);

  GearBuildSummaryList filterResults;
  // Skill id → least level; −k → least free slots of cell k. Keeps the order the user picked
  // them in, which is the order "update conditions" writes them to the preset.
  IdMap<std::int64_t> filterSkills;
  std::vector<std::int64_t> filterExtraSkills;
  std::map<std::int64_t, std::int64_t> extraSkillNum;

 private:
  GearBuildSummaryList searchResults_;
  std::vector<std::int64_t> allExtraSkills_;
  FlowVoid simUpdate_;
  int filterRevision_ = 0;
  std::unique_ptr<BuildSimulator> coresim_;
};
