#include "domain/buildsim/engine/parallel_complete_search.h"

#include <algorithm>
#include <exception>

#include "domain/buildsim/engine/helper_job.h"

// A helper thread's job, with a complete search of its own, which goes from branch to branch.
class ParallelCompleteSearch::Helper : public HelperJob {
 public:
  Helper(const SearchJobContext& main, std::size_t helpers,
         const std::vector<std::array<GearPtr, 7>>& recordedGears, const std::vector<GearPtr>& walkCandidates,
         bool bonusStage, const std::array<GearPtr, GearBuild::kPositions>* initialGears)
      : HelperJob(main, helpers, initialGears), search_(*this, recordedGears, walkCandidates, bonusStage) {}

  CompleteSearch& search() { return search_; }

  // The branch below `path`, stopped at `limit` builds.
  Outcome run(const std::vector<std::int64_t>& path, std::int64_t limit, std::size_t& endsAbove) {
    Outcome out;
    foundBuilds.clear();
    workerResultNum = 0;
    buildIdCounter = 0;
    counters = SearchCounters{};
    preparation.maxResultNum = limit;
    const CompleteSearch::BranchRun branch = search_.runBranch(path);
    switch (branch.outcome) {
      case CompleteSearch::Outcome::kDone:
        break;
      case CompleteSearch::Outcome::kLimit:
        out.stoppedAtLimit = true;
        break;
      default:
        out.unusable = true;
        break;
    }
    out.reachable = branch.reachable;
    out.endsAbove = branch.endsAbove.has_value();
    endsAbove = branch.endsAbove.value_or(0);
    out.builds = std::move(foundBuilds);
    foundBuilds.clear();
    recordedGears.clear();
    out.counters = counters;
    return out;
  }

  bool running = false;
  std::size_t task = 0;

 private:
  CompleteSearch search_;
};

ParallelCompleteSearch::ParallelCompleteSearch(SearchJobContext& job, std::size_t helpers,
                                               CompleteSearch& search,
                                               const std::vector<std::array<GearPtr, 7>>& recordedGears,
                                               const std::vector<GearPtr>& walkCandidates,
                                               std::size_t splitDepth,
                                               const std::array<GearPtr, GearBuild::kPositions>* initialGears)
    : job_(job), search_(search) {
  const std::size_t depths = search.depths();
  if (depths < 2 || helpers == 0) return;
  if (splitDepth == 0) {
    // Enough branches to keep the helpers busy when a few of them hold most of the work, but
    // not the depth below, whose branches would each be small.
    std::size_t branches = 1;
    splitDepth = 1;
    while (splitDepth < depths - 1 && (branches *= search.choicesAt(splitDepth - 1)) < kEnoughBranches)
      ++splitDepth;
  }
  depth_ = std::min(splitDepth, depths - 1);
  choices_.resize(depth_);
  span_.assign(depth_ + 1, 1);
  for (std::size_t d = depth_; d-- > 0;) {
    choices_[d] = search.choicesAt(d);
    span_[d] = span_[d + 1] * choices_[d];
  }
  tasks_.resize(span_[0]);
  const std::size_t last = depth_ - 1;
  standIns_.resize(choices_[last] - 1);
  for (std::size_t option = 0; option < standIns_.size(); ++option) {
    for (std::size_t other = 0; other < option; ++other) {
      if (search.optionStandsIn(last, option, other)) standIns_[option].push_back(other);
    }
  }
  maxResults_ = job.preparation.maxResultNum;
  resultsSoFar_ = job.workerResultNum;
  if (initialGears) {
    // The branches up to where the search is are done or its own.
    std::vector<std::int64_t> path = search.currentPath();
    const bool inside = path.size() > depth_;
    path.resize(depth_, -1);
    next_ = std::min(indexOf(path) + (inside ? 1 : 0), tasks_.size());
  }
  // The copies are made here, on the search's thread.
  search.shareTables(&deadStates_, &failedSolves_, &barrenStates_);
  for (std::size_t i = 0; i < helpers; ++i) {
    helpers_.push_back(std::make_unique<Helper>(job, helpers, recordedGears, walkCandidates,
                                                search.bonusStage(), initialGears));
    helpers_.back()->search().shareTables(&deadStates_, &failedSolves_, &barrenStates_);
  }
  for (auto& helper : helpers_) threads_.emplace_back([this, h = helper.get()] { helperLoop(*h); });
}

ParallelCompleteSearch::~ParallelCompleteSearch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& helper : helpers_) helper->abandon.store(true);
  }
  work_.notify_all();
  for (auto& thread : threads_) thread.join();
}

std::size_t ParallelCompleteSearch::indexOf(const std::vector<std::int64_t>& path) const {
  std::size_t index = 0;
  for (std::size_t d = 0; d < depth_; ++d) index += static_cast<std::size_t>(path[d] + 1) * span_[d + 1];
  return index;
}

std::vector<std::int64_t> ParallelCompleteSearch::pathOf(std::size_t index) const {
  std::vector<std::int64_t> path(depth_);
  for (std::size_t d = 0; d < depth_; ++d)
    path[d] = static_cast<std::int64_t>(index / span_[d + 1] % choices_[d]) - 1;
  return path;
}

bool ParallelCompleteSearch::passedBy(std::size_t index) const {
  // The option is the task's last digit: its siblings lie next to it.
  const std::size_t choice = index % choices_[depth_ - 1];
  if (choice == 0) return false;
  for (const std::size_t other : standIns_[choice - 1]) {
    const Task& task = tasks_[index - choice + other + 1];
    if (task.state != Task::State::kDone) continue;
    const Outcome& outcome = task.outcome;
    if (!outcome.reachable && !outcome.unusable && !outcome.stoppedAtLimit) return true;
  }
  return false;
}

bool ParallelCompleteSearch::claimable() {
  for (; next_ < tasks_.size(); ++next_) {
    Task& task = tasks_[next_];
    if (task.state != Task::State::kWaiting) continue;
    if (!passedBy(next_)) return true;
    // Should the search take it after all, it searches the branch in place.
    task.outcome.endsAbove = true;
    task.outcome.reachable = true;
    task.state = Task::State::kDone;
  }
  return false;
}

void ParallelCompleteSearch::helperLoop(Helper& helper) {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || (active_ && claimable()); });
    if (stopping_) return;
    const std::size_t index = next_++;
    tasks_[index].state = Task::State::kRunning;
    // A branch with more builds than the rest of the limit is searched in place anyway, and one
    // with very many is too: what the helpers hold ahead of the search stays small.
    const std::int64_t limit =
        std::min(std::max<std::int64_t>(maxResults_ - resultsSoFar_, 0), kBranchBuilds);
    helper.abandon.store(false);
    helper.running = true;
    helper.task = index;
    lock.unlock();
    Outcome outcome;
    std::size_t endsAbove = 0;
    try {
      outcome = helper.run(pathOf(index), limit, endsAbove);
    } catch (const std::exception&) {
      // The search enters the branch itself instead, and meets the error there.
      outcome = Outcome{};
      outcome.unusable = true;
    }
    lock.lock();
    helper.running = false;
    if (outcome.endsAbove && !outcome.unusable) {
      // Every branch below the same choices ends the same way.
      const std::size_t first = index - index % span_[endsAbove];
      for (std::size_t i = first; i < first + span_[endsAbove]; ++i) {
        Task& other = tasks_[i];
        if (other.state != Task::State::kWaiting) continue;
        other.outcome.endsAbove = true;
        other.outcome.reachable = outcome.reachable;
        other.state = Task::State::kDone;
      }
    }
    tasks_[index].outcome = std::move(outcome);
    tasks_[index].state = Task::State::kDone;
  }
}

void ParallelCompleteSearch::abandonRunning(std::size_t task) {
  for (auto& helper : helpers_) {
    if (helper->running && (task == kEveryTask || helper->task == task)) helper->abandon.store(true);
  }
}

bool ParallelCompleteSearch::take(const std::vector<std::int64_t>& path, bool& reachable) {
  if (!active_ || depth_ == 0 || path.size() != depth_) return false;
  std::unique_lock lock(mutex_);
  maxResults_ = job_.preparation.maxResultNum;
  resultsSoFar_ = job_.workerResultNum;
  const std::size_t index = indexOf(path);
  // The branches before it are never needed.
  if (next_ < index) {
    next_ = index;
    work_.notify_all();
  }
  if (!goesOnWhileWaiting(job_, onSliceEnd, lock)) return false;
  Task& task = tasks_[index];
  if (task.state != Task::State::kDone) {
    // The search is never slower than alone: a branch no helper has done yet it searches itself,
    // knowing more of what leads nowhere than a helper does; a helper on it moves on.
    if (task.state == Task::State::kRunning) abandonRunning(index);
    task.state = Task::State::kRunning;
    return false;
  }
  Outcome& outcome = task.outcome;
  // A branch the search would pass by never gets here; should one, it is searched in place.
  if (outcome.unusable || (outcome.endsAbove && outcome.reachable)) return false;
  if (outcome.endsAbove) {
    // The choices above it lead nowhere, so nothing in it could be completed.
    reachable = false;
    return true;
  }
  const auto builds = static_cast<std::int64_t>(outcome.builds.size());
  if (job_.workerResultNum + builds >= job_.preparation.maxResultNum) {
    // The limit falls in this branch: it is searched in place, and so is the rest.
    active_ = false;
    abandonRunning(kEveryTask);
    return false;
  }
  if (outcome.stoppedAtLimit) return false;
  const std::int64_t base = job_.buildIdCounter;
  for (GearBuild& build : outcome.builds) {
    build.id += base;
    job_.recordedGears.push_back(build.gears);
    search_.noteRecorded(build);
    job_.foundBuilds.push_back(std::move(build));
    ++job_.workerResultNum;
    handOutWhenFull(job_, onSliceEnd, lock);
  }
  resultsSoFar_ = job_.workerResultNum;
  outcome.builds = {};
  job_.buildIdCounter += builds;
  job_.counters += outcome.counters;
  reachable = outcome.reachable;
  return true;
}
