// Runs the branches below one depth of the complete search on helper threads. The search itself
// stays on the job's thread and goes exactly as it does alone; where it would enter a branch at
// that depth that a helper has searched already, ahead of it, with a complete search of its own
// over a copy of the job, it takes that outcome instead: the branch's builds in their order, their
// ids moved on by the builds before them, and whether anything in it could be completed. A
// branch no helper has finished it searches itself (a helper on it moves on), so it never waits.
// The builds, their order and their ids are those of one thread; a branch the search passes by
// is simply not taken. The search and its helpers share what they learn (the states that lead
// nowhere and the solves that fail): that holds in every branch.
//
// The branches are every choice of the depths above (no gear, then each option), in the search's
// order. A helper passes by every branch below choices it finds end before them, and a branch
// whose option at the depth above has one before it that stands in for it and led nowhere. A
// branch whose builds would reach the result limit is searched in place, and from there on the
// whole search runs in place. At each branch taken, the time slices go on through `onSliceEnd`,
// as for the walk.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/engine/complete_search.h"
#include "domain/buildsim/engine/search_counters.h"
#include "domain/buildsim/engine/shared_memo_table.h"

class SearchJobContext;

class ParallelCompleteSearch : public CompleteSearch::Branches {
 public:
  // `helpers` threads, each with a copy of the job's preparation as it is now and a complete
  // search of its own over the same walk builds and candidates as `search`'s. The branches are
  // those below `splitDepth`; 0 chooses the depth by the number of choices above it.
  //
  // Made while `search` runs, `initialGears` are the job's build's gears before it placed any,
  // and the helpers begin with the branches after its current place.
  ParallelCompleteSearch(SearchJobContext& job, std::size_t helpers, CompleteSearch& search,
                         const std::vector<std::array<GearPtr, 7>>& recordedGears,
                         const std::vector<GearPtr>& walkCandidates, std::size_t splitDepth = 0,
                         const std::array<GearPtr, GearBuild::kPositions>* initialGears = nullptr);
  // Stops the helpers and waits for them.
  ~ParallelCompleteSearch() override;
  ParallelCompleteSearch(const ParallelCompleteSearch&) = delete;
  ParallelCompleteSearch& operator=(const ParallelCompleteSearch&) = delete;

  // 0 when the search has too few depths to split: then nothing runs on the helpers.
  std::size_t depth() const override { return depth_; }
  bool take(const std::vector<std::int64_t>& path, bool& reachable) override;
  // Branches are still taken from the helpers (until one reaches the result limit).
  bool active() const { return active_; }

  // Called on the search's thread, while it waits for a helper, each time a time slice ends.
  std::function<void()> onSliceEnd;

 private:
  class Helper;
  struct Outcome {
    std::vector<GearBuild> builds;
    bool reachable = false;
    // The branch is never entered: the branch of the choices above it down to this depth ends
    // first.
    bool endsAbove = false;
    bool stoppedAtLimit = false;
    // Abandoned, cancelled or failed: not usable.
    bool unusable = false;
    SearchCounters counters;
  };
  struct Task {
    enum class State { kWaiting, kRunning, kDone } state = State::kWaiting;
    Outcome outcome;
  };

  void helperLoop(Helper& helper);
  // The task of a branch, and the branch of a task.
  std::size_t indexOf(const std::vector<std::int64_t>& path) const;
  std::vector<std::int64_t> pathOf(std::size_t index) const;
  // Whether a waiting task is left from next_ on (next_ moves past those done and those the
  // search passes by).
  bool claimable();
  // Whether the search passes the task's branch by: an option before its own at the depth above
  // it stands in for its own and led nowhere.
  bool passedBy(std::size_t index) const;
  // Stops the helpers on task `task`, or on any.
  static constexpr std::size_t kEveryTask = static_cast<std::size_t>(-1);
  void abandonRunning(std::size_t task);

  // A branch with more builds than this is searched in place.
  static constexpr std::int64_t kBranchBuilds = 2000;
  // The depth is the first with at least this many branches.
  static constexpr std::size_t kEnoughBranches = 512;

  SearchJobContext& job_;
  // The search on the job's thread, which takes the branches.
  CompleteSearch& search_;
  // What the search and its helpers learn, shared.
  SharedMemoTable deadStates_{std::size_t{8} << 20};
  SharedMemoTable failedSolves_{std::size_t{8} << 20};
  SharedMemoTable barrenStates_{std::size_t{8} << 20};
  std::size_t depth_ = 0;
  // Per depth above the branches: its choices, and how many tasks one of them spans.
  std::vector<std::size_t> choices_;
  std::vector<std::size_t> span_;
  // Of the depth above the branches, per option, the options before it that stand in for it.
  std::vector<std::vector<std::size_t>> standIns_;
  bool active_ = true;
  std::mutex mutex_;
  std::int64_t maxResults_ = 0;
  std::int64_t resultsSoFar_ = 0;
  std::condition_variable work_;
  bool stopping_ = false;
  std::vector<Task> tasks_;

  std::size_t next_ = 0;
  std::vector<std::unique_ptr<Helper>> helpers_;
  std::vector<std::thread> threads_;
};
