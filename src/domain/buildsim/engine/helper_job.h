// A helper thread's own search job: a copy of a job's preparation as it is when the helper is
// made, its own shared search state and caches, the job's switches, and a flag that stops what
// the helper runs when its work is given up. It never slices by the clock.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

#include "domain/buildsim/engine/search_counters.h"
#include "domain/buildsim/engine/search_job_context.h"

class HelperJob : public SearchJobContext {
 public:
  // One of `helpers` helpers of `main`; made on the job's thread. `initialGears`, when given, are
  // the gears the job's build had before its search placed any (helpers started while it runs).
  HelperJob(const SearchJobContext& main, std::size_t helpers,
            const std::array<GearPtr, GearBuild::kPositions>* initialGears = nullptr);

  bool slicesByClock() const override { return false; }

  std::atomic<bool> abandon{false};
};

// What the job's thread does while it waits for its helpers: hands out the builds once a reply's
// worth waits, and ends each time slice that is over through `onSliceEnd` (unset, the slice simply
// starts again). False when the job is stopped or a pause is asked for. `lock` is released
// around the calls.
bool goesOnWhileWaiting(SearchJobContext& job, const std::function<void()>& onSliceEnd,
                        std::unique_lock<std::mutex>& lock);
// Hands out the builds through `onSliceEnd` when a reply's worth waits.
void handOutWhenFull(SearchJobContext& job, const std::function<void()>& onSliceEnd,
                     std::unique_lock<std::mutex>& lock);
// Builds handed out per reply at most while the helpers' builds are taken.
inline constexpr std::size_t kHelperBuildsPerReply = 1000;
