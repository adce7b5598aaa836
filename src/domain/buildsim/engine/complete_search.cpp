#include "domain/buildsim/engine/complete_search.h"

#include <algorithm>

#include "domain/buildsim/engine/search_job_context.h"

namespace {

// Talisman and weapon first: they decide the weapon-type slots.
constexpr std::array<std::size_t, 7> kPartOrder{6, 5, 0, 1, 2, 3, 4};

// Whether two gear records (of two preparations of one job) are the same gear.
bool sameGear(const GearData& a, const GearData& b) {
  return a.part == b.part && a.gearId == b.gearId && a.userId == b.userId && a.custom == b.custom &&
         a.gearDataType == b.gearDataType && a.slotLevel == b.slotLevel && a.slotType == b.slotType &&
         a.slotNumL1 == b.slotNumL1 && a.slotNumL2 == b.slotNumL2 && a.skills == b.skills;
}

// Whether two gear records are one gear the user has (a talisman of the user's own gives one
// record with its weapon-type slots and one without).
bool sameOwnedGear(const GearData& a, const GearData& b) {
  return a.gearId >= 0 && a.part == b.part && a.gearId == b.gearId && a.userId == b.userId &&
         a.custom == b.custom;
}

// Whether gear `b` can stand in for gear `a` of the same part in any build: at least its level
// of every wanted skill and of the bonus skill, every wanted skill it names, and slots that take
// whatever its slots take: per kind, for every size, as many slots of that size or larger.
bool standsIn(const SearchContext::GearInfo& a, const SearchContext::GearInfo& b) {
  for (std::size_t i = 0; i < a.levels.size(); ++i) {
    if (b.levels[i] < a.levels[i]) return false;
  }
  if (b.bonusSkillLevel < a.bonusSkillLevel) return false;
  for (const int index : a.named) {
    if (std::find(b.named.begin(), b.named.end(), index) == b.named.end()) return false;
  }
  for (const std::size_t first : {std::size_t{1}, std::size_t{5}}) {
    std::int64_t aLarger = 0;
    std::int64_t bLarger = 0;
    for (std::size_t size = 4; size >= 1; --size) {
      aLarger += a.cells[first + size - 1];
      bLarger += b.cells[first + size - 1];
      if (bLarger < aLarger) return false;
    }
  }
  return true;
}

}  // namespace

CompleteSearch::CompleteSearch(SearchJobContext& job, const std::vector<std::array<GearPtr, 7>>& walkBuilds,
                               const std::vector<GearPtr>& walkCandidates)
    : job_(job), exact_(job.searchRun().context) {
  const BuildPreparation& preparation = job_.preparation;
  const SearchContext& context = job_.searchRun().context;
  for (const std::size_t part : kPartOrder) {
    if (preparation.build.gears[part]) continue;
    parts_.push_back(part);
    // A gear the list holds twice (a talisman with slots of both kinds may be) is one choice: two
    // would record the same build twice.
    std::vector<std::int64_t> all;
    for (std::size_t i = 0; i < preparation.gears.size(); ++i) {
      const GearData& gear = *preparation.gears[i];
      if (gear.part != static_cast<std::int64_t>(part)) continue;
      const bool listed = std::any_of(all.begin(), all.end(), [&](std::int64_t other) {
        return sameGear(*preparation.gears[static_cast<std::size_t>(other)], gear);
      });
      if (!listed) all.push_back(static_cast<std::int64_t>(i));
    }
    // Of the records of one gear, the one that stands in for the others (of two that stand in
    // for each other, the first in the list stays).
    options_.emplace_back();
    for (std::size_t a = 0; a < all.size(); ++a) {
      const auto& gear = *preparation.gears[static_cast<std::size_t>(all[a])];
      const auto& info = context.candidate(static_cast<std::size_t>(all[a]));
      bool covered = false;
      for (std::size_t b = 0; b < all.size() && !covered; ++b) {
        if (b == a || !sameOwnedGear(gear, *preparation.gears[static_cast<std::size_t>(all[b])])) continue;
        const auto& other = context.candidate(static_cast<std::size_t>(all[b]));
        covered = standsIn(info, other) && (b < a || !standsIn(other, info));
      }
      if (!covered) options_.back().push_back(all[a]);
    }
    // Every other gear gives builds of its own; one that another stands in for is passed over
    // only where that one led nowhere.
    const auto& options = options_.back();
    auto& table = standsIn_.emplace_back(options.size() * options.size(), 0);
    for (std::size_t a = 0; a < options.size(); ++a) {
      for (std::size_t b = 0; b < options.size(); ++b) {
        table[a * options.size() + b] =
            a != b && standsIn(context.candidate(static_cast<std::size_t>(options[a])),
                               context.candidate(static_cast<std::size_t>(options[b])));
      }
    }
  }
  // best_[d]: the most each of the parts d, d + 1, ... can add, part by part (one part's most
  // levels of a skill and most slots of a size may come from different candidates).
  const std::size_t wanted = context.wanted().size();
  best_.assign(parts_.size() + 1, Best{std::vector<std::int64_t>(wanted, 0), 0, {}});
  for (std::size_t d = parts_.size(); d-- > 0;) {
    Best partBest{std::vector<std::int64_t>(wanted, 0), 0, {}};
    for (const std::int64_t i : options_[d]) {
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      for (std::size_t w = 0; w < wanted; ++w)
        partBest.levels[w] = std::max(partBest.levels[w], info.levels[w]);
      partBest.bonusLevel = std::max(partBest.bonusLevel, info.bonusSkillLevel);
      for (std::size_t c = 0; c < partBest.cells.size(); ++c) {
        partBest.cells[c] = std::max(partBest.cells[c], info.cells[c]);
      }
    }
    Best& sum = best_[d];
    for (std::size_t w = 0; w < wanted; ++w) sum.levels[w] = best_[d + 1].levels[w] + partBest.levels[w];
    sum.bonusLevel = best_[d + 1].bonusLevel + partBest.bonusLevel;
    for (std::size_t c = 0; c < sum.cells.size(); ++c)
      sum.cells[c] = best_[d + 1].cells[c] + partBest.cells[c];
  }

  bound_ = std::make_unique<CompletionBound>(context, options_);
  noLevels_.assign(wanted, 0);

  // The gears the walk never had (a talisman carrying weapon skills only): a choice holding one
  // is a build of its own, whatever walk build it holds.
  unseen_.resize(parts_.size());
  for (std::size_t d = 0; d < parts_.size(); ++d) {
    for (const std::int64_t i : options_[d]) {
      const GearData& gear = *preparation.gears[static_cast<std::size_t>(i)];
      unseen_[d].push_back(std::none_of(walkCandidates.begin(), walkCandidates.end(),
                                        [&](const GearPtr& walk) { return sameGear(gear, *walk); }));
    }
  }

  unseenFrom_.assign(parts_.size() + 1, 0);
  for (std::size_t d = parts_.size(); d-- > 0;) {
    unseenFrom_[d] =
        unseenFrom_[d + 1] || std::any_of(unseen_[d].begin(), unseen_[d].end(), [](int u) { return u != 0; });
  }

  // Each walk build's gears as options of this search.
  keys_.resize(parts_.size() + 1);
  deadOptions_.resize(parts_.size() + 1);
  holders_.resize(parts_.size());
  for (std::size_t d = 0; d < parts_.size(); ++d) holders_[d].resize(options_[d].size());
  for (const auto& gears : walkBuilds) {
    const int index = static_cast<int>(uncovered_.size());
    int left = 0;
    for (std::size_t d = 0; d < parts_.size(); ++d) {
      const GearPtr& gear = gears[parts_[d]];
      if (!gear) continue;
      ++left;
      // The gear itself, or the one record of an owned gear that stands in for its others.
      const auto& options = options_[d];
      auto at = [&](std::size_t o) -> const GearData& {
        return *preparation.gears[static_cast<std::size_t>(options[o])];
      };
      std::size_t o = 0;
      while (o < options.size() && !sameGear(*gear, at(o))) ++o;
      if (o == options.size()) {
        o = 0;
        while (o < options.size() && !sameOwnedGear(*gear, at(o))) ++o;
      }
      if (o < options.size()) holders_[d][o].push_back(index);
    }
    uncovered_.push_back(left);
    // A build of the fixed gears alone covers every choice.
    if (left == 0) ++coveredCount_;
  }
  initialUncovered_ = uncovered_;
  initialCovered_ = coveredCount_;
}

std::optional<CompleteSearch::Outcome> CompleteSearch::stopHere() const {
  if (job_.cancelled()) return Outcome::kCancelled;
  if (job_.workerResultNum >= job_.preparation.maxResultNum) return Outcome::kLimit;
  if (job_.slicesByClock() && job_.syncTime != 0 && job_.clock().elapsedMs() >= job_.syncTime)
    return Outcome::kSliceEnded;
  if (job_.pauseRequested) return Outcome::kPaused;
  return std::nullopt;
}

CompleteSearch::Outcome CompleteSearch::run() {
  if (!started_) {
    started_ = true;
    ++job_.counters.completeSearches;
    if (const auto stop = stopHere(); stop == Outcome::kLimit || stop == Outcome::kCancelled) return *stop;
    if (enter(0, true) != Entered::kPushed) return Outcome::kDone;
  }
  return walkAbove(0);
}

CompleteSearch::Outcome CompleteSearch::walkAbove(std::size_t base) {
  while (stack_.size() > base) {
    if (const auto stop = stopHere()) return *stop;
    Frame& frame = stack_.back();
    if (frame.placed) {
      place(frame.depth, -1);
      frame.placed = false;
    }
    const std::size_t depth = frame.depth;
    if (frame.next < static_cast<std::int64_t>(options_[depth].size())) {
      // No gear for this part first: a build is recorded with the fewest gears of its branch.
      const std::int64_t option = frame.next++;
      if (option >= 0) {
        if (frame.covered && !unseen_[depth][static_cast<std::size_t>(option)]) continue;
        if (deadByStandIn(depth, option)) continue;
        place(depth, option);
        frame.placed = true;
      }
      // A branch pushed for the choice reports when it is done; `frame` may move with the stack.
      const Entered entered = enterChild(depth + 1, option >= 0);
      if (entered == Entered::kReachable) stack_.back().reachable = true;
      if (entered == Entered::kDead && option >= 0)
        deadOptions_[depth].push_back(static_cast<std::int32_t>(option));
      continue;
    }
    // Every choice of this branch is done. A state below which nothing could be completed leads
    // nowhere again: nothing below it depends on which gears brought it about.
    const bool reachable = frame.reachable;
    if (!reachable && job_.searchCaches()) rememberDead(keys_[depth], frame.hash);
    stack_.pop_back();
    lastPoppedReachable_ = reachable;
    if (stack_.empty()) continue;
    Frame& parent = stack_.back();
    if (reachable) {
      parent.reachable = true;
    } else if (parent.placed) {
      deadOptions_[parent.depth].push_back(static_cast<std::int32_t>(parent.next - 1));
    }
  }
  return Outcome::kDone;
}

CompleteSearch::Entered CompleteSearch::enterChild(std::size_t depth, bool testHere) {
  if (branches_ && depth == branches_->depth()) {
    path_.clear();
    for (const Frame& frame : stack_) path_.push_back(frame.next - 1);
    bool reachable = false;
    if (branches_->take(path_, reachable)) return reachable ? Entered::kReachable : Entered::kDead;
  }
  return enter(depth, testHere);
}

bool CompleteSearch::knownDead(const MemoKey& key, std::uint64_t hash) {
  return sharedDead_ ? sharedDead_->contains(key, hash) : deadStates_.find(key, hash) != nullptr;
}

void CompleteSearch::rememberDead(const MemoKey& key, std::uint64_t hash) {
  if (sharedDead_) {
    sharedDead_->insert(key, hash);
  } else {
    deadStates_.insert(key, hash, 0);
  }
}

bool CompleteSearch::knownToFail(const MemoKey& key, std::uint64_t hash) {
  return sharedFailed_ ? sharedFailed_->contains(key, hash) : failedSolves_.find(key, hash) != nullptr;
}

void CompleteSearch::rememberFailed(const MemoKey& key, std::uint64_t hash) {
  if (sharedFailed_) {
    sharedFailed_->insert(key, hash);
  } else {
    failedSolves_.insert(key, hash, 0);
  }
}

void CompleteSearch::clearPlaced() {
  auto& build = job_.preparation.build;
  auto& context = job_.searchRun().context;
  for (const std::size_t part : parts_) {
    build.gears[part] = nullptr;
    context.setGear(part, nullptr);
  }
  uncovered_ = initialUncovered_;
  coveredCount_ = initialCovered_;
  unseenPlaced_ = 0;
  stack_.clear();
  branchPath_.clear();
}

CompleteSearch::BranchRun CompleteSearch::runBranch(const std::vector<std::int64_t>& path) {
  BranchRun out;
  started_ = true;
  // The frames above the branch depend only on the choices above them: those the last branch
  // shares with this one stay (frame d on path[0..d)), with the last of them choosing anew.
  std::size_t shared = 0;
  while (shared < branchPath_.size() && shared < path.size() && branchPath_[shared] == path[shared]) ++shared;
  const std::size_t kept = std::min(shared + 1, stack_.size());
  while (stack_.size() > kept) {
    if (stack_.back().placed) place(stack_.back().depth, -1);
    stack_.pop_back();
  }
  if (!stack_.empty() && stack_.back().placed) {
    place(stack_.back().depth, -1);
    stack_.back().placed = false;
  }
  branchPath_ = path;
  const std::size_t builds = job_.foundBuilds.size();
  const std::int64_t results = job_.workerResultNum;
  const std::int64_t ids = job_.buildIdCounter;
  for (std::size_t depth = 0; depth < path.size(); ++depth) {
    if (depth + 1 < kept) continue;
    if (depth == stack_.size()) {
      const Entered entered = enter(depth, depth == 0 || path[depth - 1] >= 0);
      if (entered != Entered::kPushed) {
        out.endsAbove = depth;
        out.reachable = entered == Entered::kReachable;
        break;
      }
    }
    Frame& frame = stack_.back();
    const std::int64_t option = path[depth];
    frame.next = option + 1;
    if (option < 0) continue;
    // The search passes the option by: the branch is never entered.
    if (frame.covered && !unseen_[depth][static_cast<std::size_t>(option)]) {
      out.endsAbove = depth + 1;
      out.reachable = true;
      break;
    }
    place(depth, option);
    frame.placed = true;
  }
  // The builds above the branch are recorded by the search that takes it.
  job_.foundBuilds.erase(job_.foundBuilds.begin() + static_cast<std::ptrdiff_t>(builds),
                         job_.foundBuilds.end());
  job_.workerResultNum = results;
  job_.buildIdCounter = ids;
  if (out.endsAbove) return out;
  const Entered entered = enter(path.size(), path.empty() || path.back() >= 0);
  if (entered != Entered::kPushed) {
    out.reachable = entered == Entered::kReachable;
    return out;
  }
  out.outcome = walkAbove(path.size());
  out.reachable = lastPoppedReachable_;
  if (out.outcome != Outcome::kDone) {
    // Stopped inside the branch: the next one starts afresh.
    clearPlaced();
    branchPath_.clear();
  }
  // What the frames above learnt from it is of no use to them.
  for (std::size_t depth = 0; depth < stack_.size(); ++depth) deadOptions_[depth].clear();
  return out;
}

CompleteSearch::Entered CompleteSearch::enter(std::size_t depth, bool testHere) {
  ++job_.counters.completeNodes;
  // A choice holding a build's gears is completed by that build's decorations (gears only add
  // levels and slots): a walk build's, or one this search recorded above it. Below such a choice
  // only the gears the walk never had give builds of their own.
  const bool parentCovered = !stack_.empty() && stack_.back().covered;
  bool covered = unseenPlaced_ == 0 && (coveredCount_ > 0 || parentCovered);
  // The bound speaks for the gears placed now too (each open part may stay empty): a branch it
  // gives up needs no decoration search of its own.
  if (!covered && boundRulesOut(depth)) return Entered::kDead;
  if (!covered && testHere && completeHere()) {
    if (unseenPlaced_ > 0) return Entered::kReachable;
    covered = true;
  }
  if (covered) {
    if (!unseenFrom_[depth]) return Entered::kReachable;
    Frame frame;
    frame.depth = depth;
    frame.covered = true;
    frame.reachable = true;
    deadOptions_[depth].clear();
    stack_.push_back(frame);
    return Entered::kPushed;
  }
  if (depth == parts_.size()) return Entered::kDead;
  if (!mayComplete(depth)) return Entered::kDead;
  Frame frame;
  frame.depth = depth;
  if (job_.searchCaches()) {
    MemoKey& key = keys_[depth];
    key.clear();
    key.add(static_cast<std::int64_t>(depth));
    job_.searchRun().context.writeNeedState(key);
    for (const std::int64_t cell : job_.searchRun().context.cells()) key.add(cell);
    frame.hash = key.hash();
    if (knownDead(key, frame.hash)) return Entered::kDead;
  }
  deadOptions_[depth].clear();
  stack_.push_back(frame);
  return Entered::kPushed;
}

bool CompleteSearch::boundRulesOut(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  context.needsWith(noLevels_, best_[depth].bonusLevel, need_);
  return bound_->rulesOut(depth, need_, context.cells());
}

bool CompleteSearch::deadByStandIn(std::size_t depth, std::int64_t option) const {
  const std::size_t count = options_[depth].size();
  const auto& table = standsIn_[depth];
  for (const std::int32_t dead : deadOptions_[depth]) {
    if (table[static_cast<std::size_t>(option) * count + static_cast<std::size_t>(dead)]) return true;
  }
  return false;
}

void CompleteSearch::place(std::size_t depth, std::int64_t option) {
  auto& build = job_.preparation.build;
  auto& context = job_.searchRun().context;
  const std::size_t part = parts_[depth];
  if (option < 0) {
    // Out again: the option placed is the one before `next`.
    const auto placedOption = static_cast<std::size_t>(stack_.back().next - 1);
    for (const int holder : holders_[depth][placedOption]) {
      if (uncovered_[static_cast<std::size_t>(holder)]++ == 0) --coveredCount_;
    }
    unseenPlaced_ -= unseen_[depth][placedOption];
    build.gears[part] = nullptr;
    context.setGear(part, nullptr);
    return;
  }
  const auto candidate = static_cast<std::size_t>(options_[depth][static_cast<std::size_t>(option)]);
  build.gears[part] = job_.preparation.gears[candidate];
  context.setGear(part, &context.candidate(candidate));
  for (const int holder : holders_[depth][static_cast<std::size_t>(option)]) {
    if (--uncovered_[static_cast<std::size_t>(holder)] == 0) ++coveredCount_;
  }
  unseenPlaced_ += unseen_[depth][static_cast<std::size_t>(option)];
}

bool CompleteSearch::completes(const std::vector<std::int64_t>& need, std::array<std::int64_t, 9> cells,
                               ExactDecorations::Placed* placed) {
  if (std::all_of(need.begin(), need.end(), [](std::int64_t n) { return n <= 0; })) {
    if (placed) placed->clear();
    return job_.reserveEmptySlots(cells);
  }
  if (!job_.reserveEmptySlots(cells)) return false;
  ExactDecorations::Slots free{};
  for (std::size_t size = 1; size <= 4; ++size) {
    free[0][size] = cells[size + 4];
    free[1][size] = cells[size];
  }
  const bool caches = job_.searchCaches();
  std::uint64_t hash = 0;
  if (caches) {
    key_.clear();
    for (const std::int64_t n : need) key_.add(std::max<std::int64_t>(n, 0));
    for (std::size_t c = 1; c < cells.size(); ++c) key_.add(cells[c]);
    hash = key_.hash();
    if (knownToFail(key_, hash)) return false;
  }
  ++job_.counters.solverCalls;
  if (exact_.solve(need, free, placed)) {
    ++job_.counters.solverSuccesses;
    return true;
  }
  if (caches) rememberFailed(key_, hash);
  return false;
}

bool CompleteSearch::completeHere() {
  const auto& context = job_.searchRun().context;
  if (!completes(context.needs(), context.cells(), &placed_)) return false;
  auto& build = job_.preparation.build;
  build.gems.clear();
  for (const auto& [decor, copies] : placed_) build.gems[decor->gemId] += copies;
  GearBuild found = build.copy();
  found.id = job_.buildIdCounter++;
  job_.foundBuilds.push_back(std::move(found));
  ++job_.workerResultNum;
  return true;
}

bool CompleteSearch::mayComplete(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  const Best& best = best_[depth];
  context.needsWith(best.levels, best.bonusLevel, need_);
  auto cells = context.cells();
  for (std::size_t c = 0; c < cells.size(); ++c) cells[c] += best.cells[c];
  return completes(need_, cells, nullptr);
}
