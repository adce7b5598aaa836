#include "domain/buildsim/engine/parallel_walk.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

#include "domain/buildsim/engine/helper_job.h"
#include "domain/buildsim/engine/recursive_operation.h"
#include "domain/buildsim/engine/search_job_context.h"

// One walk of a level at the split depth, as the helpers need it: the working build of the level
// (the gears its ancestors placed, the weapon-skill decorations), its required value, and its
// candidates from the first it placed on, each a task.
struct ParallelWalk::Walk {
  std::int64_t depth = 0;
  // The candidate each ancestor placed, from the top level down.
  std::vector<std::int64_t> path;
  // Per part, the candidate an ancestor placed there, or -1.
  std::array<std::int64_t, GearBuild::kPositions> candidateOfPart{};
  bool findWeaponSet = false;
  std::array<std::int64_t, GearBuild::kPositions> weaponSet{};
  std::vector<GemPrepareData> putInGems;
  std::vector<std::vector<const GemPrepareData*>> putInGemPools;
  std::array<double, 2> required{};
  std::vector<Task> tasks;
  // Tasks from this one on are not taken (a candidate before them ends the walk).
  std::size_t claimable = 0;
  // Per candidate index, its task, or -1.
  std::vector<int> taskOf;
};

// A helper thread's job, which searches the subtrees of the walk's candidates.
class ParallelWalk::Helper : public HelperJob {
 public:
  Helper(const SearchJobContext& main, std::size_t helpers,
         const std::array<GearPtr, GearBuild::kPositions>* initialGears)
      : HelperJob(main, helpers, initialGears) {
    initialGears_ = preparation.build.gears;
    initialInfos_ = searchRun().context.placed();
  }

  // The subtree of `candidate` placed at the walk's level: the child level run until it finishes
  // (or stops at the result limit, counted from 0).
  Outcome run(const Walk& walk, std::int64_t candidate, std::int64_t limit) {
    Outcome out;
    preparation.maxResultNum = limit;
    setUp(walk);
    auto& build = preparation.build;
    auto& context = searchRun().context;
    const auto index = static_cast<std::size_t>(candidate);
    switch (walkTests(walk, candidate)) {
      case Cut::kNone:
        break;
      case Cut::kWalkEnds:
        out.endsWalk = true;
        return out;
      case Cut::kUnlessDominated:
        out.noSubtree = true;
        return out;
    }
    const auto part = static_cast<std::size_t>(preparation.gears[index]->part);
    build.gears[part] = preparation.gears[index];
    context.setGear(part, &context.candidate(index));
    const std::array<double, 2> required = context.requiredSv(context.needs());

    foundBuilds.clear();
    recordedGears.clear();
    counters = SearchCounters{};
    snapshots.clear();
    workerResultNum = 0;
    buildIdCounter = 0;
    limitStopCount = 0;
    searchDepth = walk.depth;
    RecursiveOperation& child = levelAt(walk.depth + 1);
    child.reset(static_cast<std::int64_t>(preparation.gears.size()), required, candidate + 1);
    for (;;) {
      child.recursiveCall();
      --searchDepth;
      if (child.pauseState == OperationPauseState::ReachLimit) {
        out.stoppedAtLimit = true;
        break;
      }
      if (child.pauseState != OperationPauseState::Running) {
        out.unusable = true;
        break;
      }
      out.found = out.found || child.resultFlags.found;
      if (child.resultFlags.finished) break;
    }
    out.builds = std::move(foundBuilds);
    out.recordedGears = std::move(recordedGears);
    foundBuilds.clear();
    recordedGears.clear();
    out.takeOuts = buildIdCounter;
    out.counters = counters;
    return out;
  }

  const Walk* running = nullptr;

 private:
  enum class Cut { kNone, kWalkEnds, kUnlessDominated };

  // The tests the walk's level runs before it places the candidate that do not depend on the
  // candidates before it (the dominance test does): the weapon-stage test, the slot test and the
  // skill-weight test. A candidate they turn down needs no subtree; the walk ends there unless
  // the candidate is passed over as dominated, which only the skill-weight test comes after.
  Cut walkTests(const Walk& walk, std::int64_t candidate) {
    const GearData& gear = *preparation.gears[static_cast<std::size_t>(candidate)];
    const auto& build = preparation.build;
    const std::array<double, 2> slots = searchRun().context.slotsSv();
    if (weaponGating() && !build.findWeaponSet) {
      double c = gear.wpSkillSV;
      if (c <= 0) return Cut::kWalkEnds;
      const bool oneOfTwoEmpty = !build.gears[5] != !build.gears[6];
      if (!oneOfTwoEmpty) c = gear.weaponComboBestSVSum;
      return c >= walk.required[0] - slots[0] ? Cut::kNone : Cut::kWalkEnds;
    }
    if (neverCut()) return Cut::kNone;
    RecursiveOperation& level = levelAt(walk.depth);
    level.reset(static_cast<std::int64_t>(preparation.gears.size()), walk.required, 0);
    level.gearIndex = candidate;
    level.slotsSv = slots;
    if (!level.isSufficientSlotSkillSv(gear)) return Cut::kWalkEnds;
    if (level.isSkillWeightInsufficient(gear, walk.required[1], slots[1])) return Cut::kUnlessDominated;
    return Cut::kNone;
  }

  // The working build as the walk's level has it before it places its candidate.
  void setUp(const Walk& walk) {
    auto& build = preparation.build;
    auto& search = searchRun();
    auto& context = search.context;
    for (std::size_t p = 0; p < GearBuild::kPositions; ++p) {
      const std::int64_t c = walk.candidateOfPart[p];
      const SearchContext::GearInfo* info =
          c >= 0 ? &context.candidate(static_cast<std::size_t>(c)) : initialInfos_[p];
      if (context.placed()[p] != info) context.setGear(p, info);
      build.gears[p] = c >= 0 ? preparation.gears[static_cast<std::size_t>(c)] : initialGears_[p];
    }
    build.decorBuilds.clear();
    build.findWeaponSet = walk.findWeaponSet;
    build.weaponSet = walk.weaponSet;
    bool same = build.putInGems.size() == walk.putInGems.size() && search.putInGemPools == walk.putInGemPools;
    for (std::size_t i = 0; same && i < walk.putInGems.size(); ++i)
      same = build.putInGems[i].gemId == walk.putInGems[i].gemId;
    if (!same) {
      build.putInGems = walk.putInGems;
      search.putInGemPools = walk.putInGemPools;
      ++search.putInGemsVersion;
    }
  }

  std::array<GearPtr, GearBuild::kPositions> initialGears_;
  std::array<const SearchContext::GearInfo*, GearBuild::kPositions> initialInfos_{};
};

std::size_t ParallelWalk::defaultThreads() {
  if (const char* text = std::getenv("OLLARO_SEARCH_THREADS")) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 1) return static_cast<std::size_t>(value);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores == 0 ? 1 : cores, 1, kDefaultThreads);
}

ParallelWalk::ParallelWalk(SearchJobContext& job, std::size_t helpers, std::int64_t splitDepth,
                           const std::array<GearPtr, GearBuild::kPositions>* initialGears)
    : job_(job), splitDepth_(splitDepth) {
  // The copies are made here, on the search's thread, of the build as its walk found it.
  for (std::size_t i = 0; i < helpers; ++i)
    helpers_.push_back(std::make_unique<Helper>(job, helpers, initialGears));
  if (initialGears && splitDepth_ == 0) {
    // Started while the walk runs: the top level's walk is split when enough of it is left.
    std::lock_guard lock(mutex_);
    splitDepth_ = walkOf(job.levelAt(1), {})->tasks.size() >= kEnoughCandidates ? 1 : 2;
  }
  for (auto& helper : helpers_) threads_.emplace_back([this, h = helper.get()] { helperLoop(*h); });
}

ParallelWalk::~ParallelWalk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& helper : helpers_) helper->abandon.store(true);
  }
  work_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ParallelWalk::helperLoop(Helper& helper) {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || (walk_ && next_ < walk_->claimable); });
    if (stopping_) return;
    const std::shared_ptr<Walk> walk = walk_;
    // A subtree with more builds than the rest of the limit runs in place anyway, and one with
    // very many does so too: what the helpers hold ahead of the walk stays small.
    const std::int64_t limit =
        std::min(std::max<std::int64_t>(maxResults_ - resultsSoFar_, 0), kSubtreeBuilds);
    Task& task = walk->tasks[next_++];
    task.state = Task::State::kRunning;
    helper.abandon.store(false);
    helper.running = walk.get();
    lock.unlock();
    Outcome outcome;
    try {
      outcome = helper.run(*walk, task.candidate, limit);
    } catch (const std::exception&) {
      // The search runs the subtree in place instead, and meets the error there.
      outcome = Outcome{};
      outcome.unusable = true;
    }
    lock.lock();
    helper.running = nullptr;
    // No candidate after one that ends the walk is needed.
    if (outcome.endsWalk)
      walk->claimable = std::min(walk->claimable, static_cast<std::size_t>(&task - walk->tasks.data()) + 1);
    task.outcome = std::move(outcome);
    task.state = Task::State::kDone;
    done_.notify_all();
  }
}

void ParallelWalk::abandonRunning() {
  for (auto& helper : helpers_) {
    if (helper->running) helper->abandon.store(true);
  }
}

std::shared_ptr<ParallelWalk::Walk> ParallelWalk::walkOf(const RecursiveOperation& level,
                                                         const std::vector<std::int64_t>& path) const {
  const BuildPreparation& preparation = job_.preparation;
  const GearBuild& build = preparation.build;
  const auto& gears = preparation.gears;
  auto walk = std::make_shared<Walk>();
  walk->depth = level.depth();
  walk->path = path;
  walk->candidateOfPart.fill(-1);
  for (const std::int64_t index : path)
    walk->candidateOfPart[static_cast<std::size_t>(gears[static_cast<std::size_t>(index)]->part)] = index;
  walk->findWeaponSet = build.findWeaponSet;
  walk->weaponSet = build.weaponSet;
  walk->putInGems = build.putInGems;
  walk->putInGemPools = job_.searchRun().putInGemPools;
  walk->required = level.requiredSv;

  // The parts the level finds filled: the placed candidate's is free again for the next one.
  const auto placedPart = static_cast<std::size_t>(gears[static_cast<std::size_t>(level.gearIndex)]->part);
  std::array<bool, GearBuild::kPositions> filled{};
  for (std::size_t p = 0; p < GearBuild::kPositions; ++p) filled[p] = p != placedPart && build.gears[p];
  // While the weapon-skill decorations are not found, the walk ends at the first candidate that
  // adds no weapon-skill value.
  const bool gated = job_.weaponGating() && !build.findWeaponSet;
  walk->taskOf.assign(gears.size(), -1);
  for (std::size_t j = static_cast<std::size_t>(level.gearIndex); j < gears.size(); ++j) {
    const std::int64_t part = gears[j]->part;
    if (part < 0 || part >= static_cast<std::int64_t>(GearBuild::kPositions) ||
        filled[static_cast<std::size_t>(part)])
      continue;
    if (gated && gears[j]->wpSkillSV <= 0) break;
    walk->taskOf[j] = static_cast<int>(walk->tasks.size());
    Task task;
    task.candidate = static_cast<std::int64_t>(j);
    walk->tasks.push_back(std::move(task));
  }
  walk->claimable = walk->tasks.size();
  return walk;
}

bool ParallelWalk::goesOn(std::unique_lock<std::mutex>& lock) {
  return goesOnWhileWaiting(job_, onSliceEnd, lock);
}

bool ParallelWalk::waitFor(std::unique_lock<std::mutex>& lock, Walk& walk, std::size_t index) {
  if (!goesOn(lock)) return false;
  Task& task = walk.tasks[index];
  if (task.state == Task::State::kWaiting && next_ == index) {
    // No helper has begun it: the search runs it in place rather than wait for one to wake (on a
    // busy machine that can take longer than the subtree).
    ++next_;
    task.state = Task::State::kRunning;
    return false;
  }
  while (task.state != Task::State::kDone) {
    // A task past the walk's end is never taken: the walk would not have come here.
    if (task.state == Task::State::kWaiting && index >= walk.claimable) return false;
    done_.wait_for(lock, std::chrono::milliseconds(5));
    if (!goesOn(lock)) return false;
  }
  return true;
}

bool ParallelWalk::runChild(RecursiveOperation& level) {
  if (!active_) return false;
  if (splitDepth_ == 0 && level.depth() == 1) {
    // The top level's walk is split when it has candidates enough to keep the helpers busy;
    // otherwise (its candidates are the few that add weapon-skill value) the walks one level
    // down are.
    std::lock_guard lock(mutex_);
    splitDepth_ = walkOf(level, {})->tasks.size() >= kEnoughCandidates ? 1 : 2;
  }
  if (level.depth() != splitDepth_) return false;
  std::vector<std::int64_t> path;
  for (std::int64_t depth = 1; depth < level.depth(); ++depth) path.push_back(job_.levelAt(depth).gearIndex);

  std::unique_lock lock(mutex_);
  maxResults_ = job_.preparation.maxResultNum;
  resultsSoFar_ = job_.workerResultNum;
  if (!walk_ || walk_->path != path) {
    // A new walk: whatever the helpers do for the last one is of no use any more.
    abandonRunning();
    walk_ = walkOf(level, path);
    next_ = 0;
    work_.notify_all();
  }
  const std::shared_ptr<Walk> walk = walk_;
  const auto index = static_cast<std::size_t>(level.gearIndex);
  const int taskIndex = index < walk->taskOf.size() ? walk->taskOf[index] : -1;
  if (taskIndex < 0) return false;
  // Candidates the walk passed over are never needed.
  if (next_ < static_cast<std::size_t>(taskIndex)) next_ = static_cast<std::size_t>(taskIndex);
  if (!waitFor(lock, *walk, static_cast<std::size_t>(taskIndex))) return false;
  Task& task = walk->tasks[static_cast<std::size_t>(taskIndex)];
  Outcome& outcome = task.outcome;
  // A candidate the walk's tests turn down never gets here; should one, it runs in place.
  if (outcome.unusable || outcome.endsWalk || outcome.noSubtree) return false;
  const auto builds = static_cast<std::int64_t>(outcome.builds.size());
  if (job_.workerResultNum + builds >= job_.preparation.maxResultNum) {
    // The limit falls in this subtree: it runs in place, and so does the rest of the search.
    active_ = false;
    abandonRunning();
    walk_.reset();
    return false;
  }
  // A subtree of very many builds runs in place.
  if (outcome.stoppedAtLimit) return false;
  const std::int64_t base = job_.buildIdCounter;
  for (GearBuild& build : outcome.builds) {
    build.id += base;
    job_.foundBuilds.push_back(std::move(build));
    ++job_.workerResultNum;
    handOutWhenFull(job_, onSliceEnd, lock);
  }
  resultsSoFar_ = job_.workerResultNum;
  for (auto& gears : outcome.recordedGears) job_.recordedGears.push_back(std::move(gears));
  outcome.builds.clear();
  outcome.recordedGears.clear();
  job_.buildIdCounter += outcome.takeOuts;
  job_.counters += outcome.counters;
  level.buildSucceedFlag = outcome.found;
  return true;
}
