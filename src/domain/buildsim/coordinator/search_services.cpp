/*
 * Builds the coordinator's services over the game tables. On each call it also installs the
 * start-up caches' template-decoration lookup on the found-build summary and the saved-build
 * record.
 */
#include "domain/buildsim/coordinator/search_services.h"

#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/engine/parallel_walk.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"

BuildSimulatorServices gameDataSearchServices(std::shared_ptr<MainLoopPoster> loop) {
  GearBuildSummary::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
  UserBuild::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
  BuildSimulatorServices services;
  services.loop = std::move(loop);
  services.makeWorkerCache = [] { return makeWorkerCache(); };
  services.searchThreads = ParallelWalk::defaultThreads();
  services.summarize = [](GearBuild build) {
    auto summary = std::make_shared<GearBuildSummary>(std::move(build));
    // Each summary is computed once here, before it reaches the coordinator.
    summary->summary();
    return summary;
  };
  services.skillLevelCaps = [] {
    std::vector<SkillLevelCap> caps;
    for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
      // One cap per skill row, holding its id and least level cap, in table order; the rows are
      // read anew on each call.
      caps.push_back({rowIntId(*row), SkillRow::levelCapMin(*row)});
    }
    return caps;
  };
  return services;
}
