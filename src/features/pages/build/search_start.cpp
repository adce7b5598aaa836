/*
 * Builds the user side of a search job and empties the coordinator's result store before a start.
 * Once the start has run, reportFailure asks the installed control for its last error.
 */
#include "features/pages/build/search_start.h"

#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/search_control.h"
#include "ui/kit/shared_game.h"

namespace search_start {

WorkerUserSettings settingsFor(ConditionData conditions) {
  // Without loaded user data the job still gets built, with an empty decoration map and no
  // talismans.
  const std::shared_ptr<UserData>& ud = Cache::ud;
  return WorkerUserSettings(std::move(conditions), {1, 1, 1, 1},
                            ud ? ud->genBuildDecors() : IdMap<std::int64_t>{},
                            ud ? ud->genBuildTalismans() : std::vector<TalismanData>{}, {});
}

ConditionData presetConditions() {
  return BuildOption::preset().toConditionData().copy();
}

void clearResults(bool extra) {
  // The results live in the process's coordinator, even when a test has installed a recording
  // control.
  CacheSimulator& sim = CacheSimulator::instance();
  sim.searchResults().clear();
  if (extra) sim.allExtraSkills().clear();
  sim.filterSkills.clear();
  sim.applySkillFilter();
}

void reportFailure() {
  // This reads the installed control, so in tests the recording control decides whether a warning
  // appears.
  const std::string error = SearchControl::current().lastError();
  if (!error.empty()) SharedGame::showWarning(QString::fromStdString(error));
}

}  // namespace search_start
