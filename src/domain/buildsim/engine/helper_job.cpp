#include "domain/buildsim/engine/helper_job.h"

#include <algorithm>
#include <memory>
#include <vector>

HelperJob::HelperJob(const SearchJobContext& main, std::size_t helpers,
                     const std::array<GearPtr, GearBuild::kPositions>* initialGears)
    : SearchJobContext(nullptr, &abandon) {
  preparation = main.preparation;
  if (initialGears) {
    // The build as its search found it: what the search placed since, and the weapon-skill
    // decorations found meanwhile, are the helpers' own business.
    GearBuild& build = preparation.build;
    build.gears = *initialGears;
    build.findWeaponSet = false;
    build.weaponSet.fill(0);
    build.putInGems.clear();
    build.decorBuilds.clear();
    build.gems.clear();
  }
  // The walk copies gear pointers millions of times a second; pointers sharing one count with
  // the other threads would make every core wait on that count's cache line. The helper's
  // pointers share a count of their own, which keeps the job's gears alive.
  struct Kept {
    std::vector<std::shared_ptr<GearData>> gears;
    std::array<GearPtr, GearBuild::kPositions> fixed;
  };
  const auto kept = std::make_shared<Kept>(Kept{main.preparation.gears, main.preparation.build.gears});
  for (auto& gear : preparation.gears) gear = std::shared_ptr<GearData>(kept, gear.get());
  for (auto& gear : preparation.build.gears) {
    if (gear) gear = GearPtr(kept, gear.get());
  }
  algorithmVersion = main.algorithmVersion;
  syncTime = 0;
  setNeverCut(main.neverCut());
  setMendDoubleUse(main.mendDoubleUse());
  setWeaponGating(main.weaponGating());
  setSearchCaches(main.searchCaches());
  setCompleteWhenEmpty(false);
  // The helpers together keep about as many failed solves as one search does.
  solveTableBytes = std::max<std::size_t>(main.solveTableBytes / helpers, std::size_t{1} << 20);
  beginRun();
}

void handOutWhenFull(SearchJobContext& job, const std::function<void()>& onSliceEnd,
                     std::unique_lock<std::mutex>& lock) {
  if (job.foundBuilds.size() < kHelperBuildsPerReply || !onSliceEnd) return;
  lock.unlock();
  onSliceEnd();
  lock.lock();
}

bool goesOnWhileWaiting(SearchJobContext& job, const std::function<void()>& onSliceEnd,
                        std::unique_lock<std::mutex>& lock) {
  handOutWhenFull(job, onSliceEnd, lock);
  if (job.syncTime != 0 && job.clock().elapsedMs() >= job.syncTime) {
    lock.unlock();
    if (onSliceEnd) {
      onSliceEnd();
    } else {
      job.clock().reset();
    }
    lock.lock();
  }
  return !job.cancelled() && !job.pauseRequested;
}
