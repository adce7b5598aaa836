// Runs the subtrees below one depth of the gear search on helper threads. The search itself stays
// on the worker's thread and walks exactly as it does alone; when a level at the split depth
// places a candidate and would start its child level, the child's whole subtree has usually been
// searched already, ahead of time, by a helper working on a copy of the working build, and the
// level takes that outcome instead: the builds in their order, with their ids moved on by the
// take-outs before them, and whether one was found. So the builds, their order and their ids, the
// dominance test and the early ends of every walk are those of the search on one thread; a
// subtree the walk never places is simply not taken.
//
// A subtree whose builds would reach the result limit is searched in place (the level's child
// stops at the same level start as it does alone), and from there on the whole search runs in
// place. While the search waits for a helper, the time slices go on: `onSliceEnd` is called
// whenever one ends (the worker sends what it has), and the walk itself is never stopped for
// them.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/engine/search_counters.h"

class RecursiveOperation;
class SearchJobContext;

class ParallelWalk {
 public:
  // `helpers` threads, each with a copy of the job's preparation as it is now (before its walk
  // places anything; when the walk has begun, `initialGears` are the build's gears before it).
  // Subtrees below levels of `splitDepth` (1 the top level) are run on them; 0 chooses the depth
  // by the top level's walk.
  ParallelWalk(SearchJobContext& job, std::size_t helpers, std::int64_t splitDepth = 0,
               const std::array<GearPtr, GearBuild::kPositions>* initialGears = nullptr);
  // Stops the helpers and waits for them.
  ~ParallelWalk();
  ParallelWalk(const ParallelWalk&) = delete;
  ParallelWalk& operator=(const ParallelWalk&) = delete;

  // Asked by `level` after it placed its candidate (at level.gearIndex) when it would start its
  // child. True when the child's outcome was taken from a helper: its builds are
  // in the job's results, the job's counters moved on, level.buildSucceedFlag set. False: run the
  // child in place.
  bool runChild(RecursiveOperation& level);
  // Subtrees are still taken from the helpers (until a subtree reaches the result limit).
  bool active() const { return active_; }

  // Called on the search's thread, while it waits for a helper, each time a time slice ends.
  std::function<void()> onSliceEnd;

  // The thread count of searches when nobody chooses one: OLLARO_SEARCH_THREADS when set (1 or
  // more), else the cores up to four. Most searches take milliseconds, and the worker starts its
  // helpers only once a search has run a while (BuildSimulatorWorker::kHelperDelay), so they cost
  // those nothing; a long search is about three times faster on four.
  static std::size_t defaultThreads();
  static constexpr std::size_t kDefaultThreads = 4;

 private:
  class Helper;
  struct Walk;
  struct Outcome {
    std::vector<GearBuild> builds;
    std::vector<std::array<GearPtr, 7>> recordedGears;
    // Gears taken out in the subtree: the ids of later builds move on by this much.
    std::int64_t takeOuts = 0;
    bool found = false;
    bool stoppedAtLimit = false;
    // Abandoned, cancelled or failed: not usable.
    bool unusable = false;
    // The walk's own tests turn the candidate down: no subtree was searched. `endsWalk`: every
    // later candidate of the walk is not needed either.
    bool noSubtree = false;
    bool endsWalk = false;
    SearchCounters counters;
  };
  struct Task {
    std::int64_t candidate = 0;
    enum class State { kWaiting, kRunning, kDone } state = State::kWaiting;
    Outcome outcome;
  };

  void helperLoop(Helper& helper);
  // The walk of `level` as the helpers need it, with its candidates from the placed one on.
  std::shared_ptr<Walk> walkOf(const RecursiveOperation& level, const std::vector<std::int64_t>& path) const;
  // A subtree with more builds than this is searched in place.
  static constexpr std::int64_t kSubtreeBuilds = 2000;
  // A top-level walk of this many candidates is split itself.
  static constexpr std::size_t kEnoughCandidates = 32;

  // Ends the time slice when it is over; false when the search is stopped or a pause is asked
  // for (the child then runs in place and stops at its entry).
  bool goesOn(std::unique_lock<std::mutex>& lock);
  // Waits for the walk's task `index`; false as goesOn, when the task will never be taken, or
  // when no helper has taken it yet (the search then takes it itself).
  bool waitFor(std::unique_lock<std::mutex>& lock, Walk& walk, std::size_t index);
  void abandonRunning();

  SearchJobContext& job_;
  std::int64_t splitDepth_;
  bool active_ = true;
  std::mutex mutex_;
  // The job's result limit and the builds it had at the last subtree taken (guarded by mutex_).
  std::int64_t maxResults_ = 0;
  std::int64_t resultsSoFar_ = 0;
  std::condition_variable work_;
  std::condition_variable done_;
  bool stopping_ = false;
  std::shared_ptr<Walk> walk_;
  std::size_t next_ = 0;
  std::vector<std::unique_ptr<Helper>> helpers_;
  std::vector<std::thread> threads_;
};
