#include "domain/buildsim/engine/complete_search.h"

#include <algorithm>

#include "domain/buildsim/engine/search_job_context.h"

namespace {

// Talisman and weapon first: they decide the weapon-type slots. The bonus stage chooses the armour
// first: skill 111 is on armour, and once it is chosen, the bonus is known.
constexpr std::array<std::size_t, 7> kPartOrder{6, 5, 0, 1, 2, 3, 4};
constexpr std::array<std::size_t, 7> kBonusPartOrder{0, 1, 2, 3, 4, 5, 6};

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

// Whether two gears have the same slots: sizes with their kinds, in any order.
bool sameSlots(const GearData& a, const GearData& b) {
  auto slotsOf = [](const GearData& g) {
    std::array<std::pair<std::int64_t, std::int64_t>, 3> slots{};
    for (std::size_t j = 0; j < 3; ++j) {
      const std::int64_t size = g.slotLevel[j];
      slots[j] = {size, size > 0 && (g.part == 6 || (g.part == 5 && g.slotType[j] != 0)) ? 1 : 0};
    }
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  return a.part == b.part && slotsOf(a) == slotsOf(b);
}

// Whether gear `b` can stand in for gear `a` of the same part in any build: at least its level
// of every wanted skill and of the bonus skill, every wanted skill it names, and slots that take
// whatever its slots take: per kind, for every size, as many slots of that size or larger.
bool standsIn(const SearchContext::GearInfo& a, const SearchContext::GearInfo& b) {
  for (std::size_t i = 0; i < a.levels.size(); ++i) {
    if (b.levels[i] < a.levels[i]) return false;
  }
  if (b.bonusPieces < a.bonusPieces) return false;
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

// The search's tables, made once per job in this order: each step reads what the ones before it
// made.
CompleteSearch::CompleteSearch(SearchJobContext& job,
                               const std::vector<std::array<GearPtr, 7>>& recordedGears,
                               const std::vector<GearPtr>& walkCandidates, bool bonusStage)
    : job_(job), exact_(job.searchRun().context), bonusStage_(bonusStage) {
  chooseOptions();
  sumBestOfParts();
  bound_ = std::make_unique<CompletionBound>(job_.searchRun().context, options_);
  rateSlots();
  markCarriers();
  markUnseenAndBonusOnly(walkCandidates);
  indexRecordedBuilds(recordedGears);
  if (bonusStage_) {
    bonusBound_ = std::make_unique<BonusBound>(*bound_, job_.searchRun().context, options_, bonusOnly_);
    findTwins();
  }
}

// The empty parts in the order they are chosen, each one's options, and which options stand in
// for which.
void CompleteSearch::chooseOptions() {
  const BuildPreparation& preparation = job_.preparation;
  const SearchContext& context = job_.searchRun().context;
  for (const std::size_t part : bonusStage_ ? kBonusPartOrder : kPartOrder) {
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
    auto& bits =
        standInBits_.emplace_back(options.size(), std::vector<std::uint64_t>((options.size() + 63) / 64, 0));
    for (std::size_t a = 0; a < options.size(); ++a) {
      for (std::size_t b = 0; b < options.size(); ++b) {
        if (a != b && standsIn(context.candidate(static_cast<std::size_t>(options[a])),
                               context.candidate(static_cast<std::size_t>(options[b]))))
          bits[a][b / 64] |= std::uint64_t{1} << (b % 64);
      }
    }
  }
}

// best_[d]: the most each of the parts d, d + 1, ... can add, part by part (one part's most levels
// of a skill and most slots of a size may come from different candidates).
void CompleteSearch::sumBestOfParts() {
  const SearchContext& context = job_.searchRun().context;
  const std::size_t wanted = context.wanted().size();
  best_.assign(parts_.size() + 1, Best{std::vector<std::int64_t>(wanted, 0), 0, {}});
  for (std::size_t d = parts_.size(); d-- > 0;) {
    Best partBest{std::vector<std::int64_t>(wanted, 0), 0, {}};
    for (const std::int64_t i : options_[d]) {
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      for (std::size_t w = 0; w < wanted; ++w)
        partBest.levels[w] = std::max(partBest.levels[w], info.levels[w]);
      partBest.bonusPieces = std::max(partBest.bonusPieces, info.bonusPieces);
      for (std::size_t c = 0; c < partBest.cells.size(); ++c) {
        partBest.cells[c] = std::max(partBest.cells[c], info.cells[c]);
      }
    }
    Best& sum = best_[d];
    for (std::size_t w = 0; w < wanted; ++w) sum.levels[w] = best_[d + 1].levels[w] + partBest.levels[w];
    sum.bonusPieces = best_[d + 1].bonusPieces + partBest.bonusPieces;
    for (std::size_t c = 0; c < sum.cells.size(); ++c)
      sum.cells[c] = best_[d + 1].cells[c] + partBest.cells[c];
  }
}

// Per depth, option and weighting of the bound: what the option's slots carry, counted whole.
void CompleteSearch::rateSlots() {
  const SearchContext& context = job_.searchRun().context;
  optionCounts_.resize(parts_.size() + 1);
  slotValue_.resize(parts_.size());
  for (std::size_t d = 0; d < parts_.size(); ++d) {
    for (const std::int64_t i : options_[d]) {
      const auto& cells = context.candidate(static_cast<std::size_t>(i)).cells;
      std::vector<std::int64_t> values;
      for (std::size_t w = 0; w < bound_->weightings().size(); ++w) {
        std::int64_t value = 0;
        for (std::size_t c = 1; c < cells.size(); ++c) value += cells[c] * bound_->wholeCarries(w)[c];
        values.push_back(value);
      }
      slotValue_[d].push_back(std::move(values));
    }
  }
}

// Per depth and wanted skill: whether an armour option from that depth on carries the skill.
void CompleteSearch::markCarriers() {
  const SearchContext& context = job_.searchRun().context;
  const std::size_t wanted = context.wanted().size();
  noLevels_.assign(wanted, 0);
  carryFrom_.assign(parts_.size() + 1, std::vector<char>(wanted, 0));
  for (std::size_t d = parts_.size(); d-- > 0;) {
    carryFrom_[d] = carryFrom_[d + 1];
    for (const std::int64_t i : options_[d]) {
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      if (!info.armour) continue;
      for (const int index : info.named) carryFrom_[d][static_cast<std::size_t>(index)] = 1;
    }
  }
}

// The gears the walk never had (a talisman carrying weapon skills only): a choice holding one is a
// build of its own, whatever walk build it holds. In the bonus stage the gear that gives only skill
// 111 stands for a template of its slots instead. Per depth, whether a part from there on has each.
void CompleteSearch::markUnseenAndBonusOnly(const std::vector<GearPtr>& walkCandidates) {
  const BuildPreparation& preparation = job_.preparation;
  const SearchContext& context = job_.searchRun().context;
  unseen_.resize(parts_.size());
  bonusOnly_.resize(parts_.size());
  for (std::size_t d = 0; d < parts_.size(); ++d) {
    for (const std::int64_t i : options_[d]) {
      const GearData& gear = *preparation.gears[static_cast<std::size_t>(i)];
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      const bool bonusOnly = bonusStage_ && gear.gearId >= 0 && info.named.empty() && info.bonusPieces > 0;
      bonusOnly_[d].push_back(bonusOnly ? 1 : 0);
      unseen_[d].push_back(!bonusOnly &&
                           std::none_of(walkCandidates.begin(), walkCandidates.end(),
                                        [&](const GearPtr& walk) { return sameGear(gear, *walk); }));
    }
  }
  const auto anyFrom = [this](const std::vector<std::vector<int>>& marks) {
    std::vector<char> from(parts_.size() + 1, 0);
    for (std::size_t d = parts_.size(); d-- > 0;) {
      from[d] = from[d + 1] || std::any_of(marks[d].begin(), marks[d].end(), [](int m) { return m != 0; });
    }
    return from;
  };
  bonusFrom_ = anyFrom(bonusOnly_);
  unseenFrom_ = anyFrom(unseen_);
}

// Each walk build's gears as options of this search: per depth and option, the builds holding it,
// and per build, how many of its gears are still to place.
void CompleteSearch::indexRecordedBuilds(const std::vector<std::array<GearPtr, 7>>& recordedGears) {
  const BuildPreparation& preparation = job_.preparation;
  keys_.resize(parts_.size() + 1);
  deadBits_.resize(parts_.size() + 1);
  holders_.resize(parts_.size());
  for (std::size_t d = 0; d < parts_.size(); ++d) holders_[d].resize(options_[d].size());
  for (const auto& gears : recordedGears) {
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
      // A template holds any gear of its slots; here gear that gives only skill 111 is such gear.
      if (gear->gearId >= 0) continue;
      for (std::size_t b = 0; b < options.size(); ++b) {
        if (b != o && bonusOnly_[d][b] && sameSlots(*gear, at(b))) holders_[d][b].push_back(index);
      }
    }
    uncovered_.push_back(left);
    // A build of the fixed gears alone covers every choice.
    if (left == 0) ++coveredCount_;
  }
  initialUncovered_ = uncovered_;
  initialCovered_ = coveredCount_;
}

void CompleteSearch::findTwins() {
  const auto& context = job_.searchRun().context;
  auto sameInfo = [](const SearchContext::GearInfo& a, const SearchContext::GearInfo& b) {
    return a.levels == b.levels && a.named == b.named && a.bonusPieces == b.bonusPieces &&
           a.armour == b.armour && a.cells == b.cells && a.slotCounts == b.slotCounts;
  };
  twinOf_.assign(parts_.size(), {});
  twinRuns_.assign(parts_.size(), {});
  for (std::size_t d = 0; d < parts_.size(); ++d) {
    const auto& options = options_[d];
    twinOf_[d].assign(options.size(), -1);
    twinRuns_[d].assign(options.size(), TwinRun{});
    for (std::size_t o = 0; o < options.size(); ++o) {
      const auto& info = context.candidate(static_cast<std::size_t>(options[o]));
      for (std::size_t t = 0; t < o; ++t) {
        if (twinOf_[d][t] >= 0) continue;
        const bool twin = unseen_[d][t] == unseen_[d][o] && bonusOnly_[d][t] == bonusOnly_[d][o] &&
                          holders_[d][t] == holders_[d][o] &&
                          sameInfo(context.candidate(static_cast<std::size_t>(options[t])), info);
        if (twin) {
          twinOf_[d][o] = static_cast<std::int32_t>(t);
          break;
        }
      }
    }
  }
}

void CompleteSearch::beginTwinRuns(std::size_t depth) {
  if (depth >= twinRuns_.size()) return;
  for (TwinRun& run : twinRuns_[depth]) run = TwinRun{};
}

void CompleteSearch::endTwinRun(std::size_t depth, std::int64_t option, Entered entered) {
  if (depth >= twinRuns_.size() || option < 0) return;
  TwinRun& run = twinRuns_[depth][static_cast<std::size_t>(option)];
  run.end = stageBuilds_.size();
  run.reachable = entered != Entered::kDead;
  run.fruitful = entered == Entered::kReachable;
  run.done = true;
}

void CompleteSearch::replayTwin(std::size_t depth, std::int64_t option, const TwinRun& run) {
  const GearPtr gear =
      job_.preparation.gears[static_cast<std::size_t>(options_[depth][static_cast<std::size_t>(option)])];
  const std::size_t part = parts_[depth];
  for (std::size_t b = run.begin; b < run.end; ++b) {
    // Where the search would have stopped at the result limit.
    if (job_.workerResultNum >= job_.preparation.maxResultNum) return;
    GearBuild found = stageBuilds_[b].copy();
    found.gears[part] = gear;
    found.id = job_.buildIdCounter++;
    job_.recordedGears.push_back(found.gears);
    noteRecorded(found);
    job_.foundBuilds.push_back(std::move(found));
    ++job_.workerResultNum;
  }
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
    if (whileRunning && steps_ >= nextCall_) {
      nextCall_ = steps_ + kStepsPerCall;
      whileRunning();
    }
    Frame& frame = stack_.back();
    if (frame.placed) {
      place(frame.depth, -1);
      frame.placed = false;
    }
    if (frame.noneChosen) {
      chooseForRequired(frame.depth, 0, -1);
      frame.noneChosen = false;
    }
    const std::size_t depth = frame.depth;
    const auto count = static_cast<std::int64_t>(options_[depth].size());
    if (frame.next < count) {
      // No gear for this part first: a build is recorded with the fewest gears of its branch.
      // The options passed over are passed in one go; one whose twin's builds are recorded again
      // goes back to the stop test.
      std::int64_t option = -1;
      bool enters = false;
      bool replayed = false;
      while (frame.next < count && !enters && !replayed) {
        ++steps_;
        option = frame.next++;
        enters = option < 0 || entersOption(frame, option, replayed);
      }
      if (!enters) continue;
      if (option >= 0) {
        place(depth, option);
        frame.placed = true;
      } else if (requiring_) {
        chooseForRequired(depth, 0, 1);
        frame.noneChosen = true;
      }
      // A branch pushed for the choice reports when it is done; `frame` may move with the stack.
      const Entered entered = enterChild(depth + 1, option >= 0);
      if (entered == Entered::kReachable || entered == Entered::kBarren) stack_.back().reachable = true;
      if (entered == Entered::kReachable) stack_.back().fruitful = true;
      if (entered == Entered::kDead && option >= 0) markDead(depth, option);
      if (entered != Entered::kPushed && !twinOf_.empty()) endTwinRun(depth, option, entered);
      continue;
    }
    // Every choice of this branch is done. A state below which nothing could be completed leads
    // nowhere again: nothing below it depends on which gears brought it about. Nor does a state
    // below which the bonus stage records nothing without a build before it deciding that.
    const bool reachable = frame.reachable;
    const bool fruitful = frame.fruitful;
    if (!reachable && job_.searchCaches()) rememberDead(keys_[depth], frame.hash);
    if (reachable && bonusStage_ && !fruitful && !frame.covered && job_.searchCaches())
      rememberBarren(keys_[depth], frame.hash);
    stack_.pop_back();
    lastPoppedReachable_ = reachable;
    if (stack_.empty()) continue;
    Frame& parent = stack_.back();
    if (reachable) {
      parent.reachable = true;
      parent.fruitful = parent.fruitful || fruitful;
    } else if (parent.placed) {
      markDead(parent.depth, parent.next - 1);
    }
    if (parent.placed && !twinOf_.empty()) {
      endTwinRun(parent.depth, parent.next - 1,
                 !reachable ? Entered::kDead
                 : fruitful ? Entered::kReachable
                            : Entered::kBarren);
    }
  }
  return Outcome::kDone;
}

bool CompleteSearch::entersOption(Frame& frame, std::int64_t option, bool& replayed) {
  const std::size_t depth = frame.depth;
  const auto o = static_cast<std::size_t>(option);
  if (frame.covered && !unseen_[depth][o]) return false;
  if (deadByStandIn(depth, option)) return false;
  // The bonus stage passes over an option below which it can record nothing.
  if (bonusStage_ && nothingForTheBonusAfter(depth, option)) {
    frame.reachable = true;
    return false;
  }
  if (!twinOf_.empty()) {
    const std::int32_t twin = twinOf_[depth][o];
    const TwinRun* run = twin >= 0 ? &twinRuns_[depth][static_cast<std::size_t>(twin)] : nullptr;
    if (run && run->done) {
      replayTwin(depth, option, *run);
      replayed = run->end > run->begin;
      if (run->reachable) {
        frame.reachable = true;
        frame.fruitful = frame.fruitful || run->fruitful;
      } else {
        markDead(depth, option);
      }
      return false;
    }
    twinRuns_[depth][o].begin = stageBuilds_.size();
  }
  // As entering the branch and finding it dead, for less.
  if (quickDeadAfter(depth, option)) {
    markDead(depth, option);
    if (!twinOf_.empty()) endTwinRun(depth, option, Entered::kDead);
    return false;
  }
  return true;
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

bool CompleteSearch::knownBarren(const MemoKey& key, std::uint64_t hash) {
  return sharedBarren_ ? sharedBarren_->contains(key, hash) : barrenStates_.find(key, hash) != nullptr;
}

void CompleteSearch::rememberBarren(const MemoKey& key, std::uint64_t hash) {
  if (sharedBarren_) {
    sharedBarren_->insert(key, hash);
  } else {
    barrenStates_.insert(key, hash, 0);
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
  bonusPlaced_ = 0;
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
        out.reachable = entered != Entered::kDead;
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
    out.reachable = entered != Entered::kDead;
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
  for (std::size_t depth = 0; depth < stack_.size(); ++depth) clearDead(depth);
  return out;
}

bool CompleteSearch::nothingForTheBonusAfter(std::size_t depth, std::int64_t option) const {
  const auto o = static_cast<std::size_t>(option);
  // No piece that gives only skill 111 placed, chosen or left to choose (as at the branch below).
  if (bonusPlaced_ == 0 && !bonusOnly_[depth][o] && !bonusFrom_[depth + 1]) return true;
  const auto& context = job_.searchRun().context;
  const auto& info = context.candidate(static_cast<std::size_t>(options_[depth][o]));
  return context.bonusPieces() + info.bonusPieces + best_[depth + 1].bonusPieces < 4;
}

bool CompleteSearch::nothingForTheBonusStage(std::size_t depth) const {
  // Without four levels of skill 111 the gear that gives only those is as good as the template of
  // its slots (or as no gear), so every choice below holds a build recorded before.
  if (bonusPlaced_ == 0 && !bonusFrom_[depth]) return true;
  return job_.searchRun().context.bonusPieces() + best_[depth].bonusPieces < 4;
}

CompleteSearch::Entered CompleteSearch::enter(std::size_t depth, bool testHere) {
  ++(bonusStage_ ? job_.counters.bonusNodes : job_.counters.completeNodes);
  // No required build is left: nothing below can be completed, but that is no state of its own
  // to remember.
  if (requiring_ && requiredLeft_ == 0) return Entered::kReachable;
  // Not a branch that leads nowhere: it may hold choices that are completed, only none of them new.
  if (bonusStage_ && nothingForTheBonusStage(depth)) return Entered::kBarren;
  // Nor where the bonus can lower no need the placed gears leave: every skill still missing is
  // one no armour piece placed or still to choose carries, so a choice below is completed with
  // the bonus exactly when it is without, as a build recorded before.
  if (bonusStage_ && !job_.searchRun().context.bonusCanLower(carryFrom_[depth])) return Entered::kBarren;
  // A choice holding a build's gears is completed by that build's decorations (gears only add
  // levels and slots): a walk build's, or one this search recorded above it. Below such a choice
  // only the gears the walk never had give builds of their own.
  const bool parentCovered = !stack_.empty() && stack_.back().covered;
  bool covered = unseenPlaced_ == 0 && (coveredCount_ > 0 || parentCovered);
  // The bound speaks for the gears placed now too (each open part may stay empty): a branch it
  // gives up needs no decoration search of its own.
  std::uint64_t hash = 0;
  bool keyed = false;
  if (!covered && depth < parts_.size() && job_.searchCaches()) {
    MemoKey& key = keys_[depth];
    key.clear();
    key.add(static_cast<std::int64_t>(depth));
    job_.searchRun().context.writeNeedState(key);
    for (const std::int64_t cell : job_.searchRun().context.cells()) key.add(cell);
    if (bonusStage_) key.add(bonusPlaced_ > 0 ? 1 : 0);
    hash = key.hash();
    keyed = true;
    if (knownDead(key, hash)) return Entered::kDead;
    if (bonusStage_ && knownBarren(key, hash)) return Entered::kBarren;
  }
  if (!covered && boundRulesOut(depth)) {
    if (keyed) rememberDead(keys_[depth], hash);
    return Entered::kDead;
  }
  // Not a dead branch either: it may hold choices that are completed without a bonus.
  if (!covered && bonusStage_ && bonusBound_->rulesOut(depth, carryFrom_[depth], bonusPlaced_ == 0)) {
    if (keyed) rememberBarren(keys_[depth], hash);
    return Entered::kBarren;
  }
  // In the bonus stage the gears placed can make a build of their own only with four bonus pieces
  // and a piece that gives only skill 111 among them: without, any build they make holds the gears
  // of one recorded before, and the branch is covered.
  const bool mayRecord = !bonusStage_ || (bonusPlaced_ > 0 && job_.searchRun().context.bonusPieces() >= 4);
  if (!covered && testHere && mayRecord && mayCompleteHere() && completeHere()) {
    if (unseenPlaced_ > 0) return Entered::kReachable;
    covered = true;
  }
  if (covered) {
    if (!unseenFrom_[depth]) return Entered::kReachable;
    Frame frame;
    frame.depth = depth;
    frame.covered = true;
    frame.reachable = true;
    frame.fruitful = true;
    clearDead(depth);
    beginTwinRuns(depth);
    optionCounts_[depth].ready = false;
    stack_.push_back(frame);
    return Entered::kPushed;
  }
  if (depth == parts_.size()) return Entered::kDead;
  if (!mayComplete(depth)) return Entered::kDead;
  Frame frame;
  frame.depth = depth;
  frame.hash = hash;
  clearDead(depth);
  beginTwinRuns(depth);
  optionCounts_[depth].ready = false;
  stack_.push_back(frame);
  return Entered::kPushed;
}

bool CompleteSearch::boundRulesOut(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  context.needsWith(noLevels_, best_[depth].bonusPieces, carryFrom_[depth], need_);
  return bound_->rulesOut(depth, need_, context.cells());
}

void CompleteSearch::countOptions(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  OptionCount& count = optionCounts_[depth];
  const auto& weightings = bound_->weightings();
  const auto& mayCarry = carryFrom_[depth + 1];
  const std::size_t wanted = context.wanted().size();
  for (std::size_t p = 0; p < 2; ++p) {
    auto& need = count.need[p];
    context.needsWith(noLevels_, static_cast<std::int64_t>(p) + best_[depth + 1].bonusPieces, mayCarry, need);
    auto& missing = count.missing[p];
    missing.assign(weightings.size(), 0);
    for (std::size_t w = 0; w < weightings.size(); ++w) {
      for (std::size_t i = 0; i < wanted; ++i) missing[w] += weightings[w][i] * need[i];
    }
  }
  count.room.assign(weightings.size(), 0);
  const auto& cells = context.cells();
  for (std::size_t w = 0; w < weightings.size(); ++w) {
    std::int64_t room = bound_->wholeFrom(w, depth + 1);
    const auto& carries = bound_->wholeCarries(w);
    for (std::size_t c = 1; c < cells.size(); ++c) room += cells[c] * carries[c];
    count.room[w] = room;
  }
  count.ready = true;
}

bool CompleteSearch::quickDeadAfter(std::size_t depth, std::int64_t option) {
  // CompletionBound's quick count of the branch below the option, from the frame's count: only
  // the skills the option names and its slots differ from option to option.
  const auto& context = job_.searchRun().context;
  const auto o = static_cast<std::size_t>(option);
  const auto& info = context.candidate(static_cast<std::size_t>(options_[depth][o]));
  if (!optionCounts_[depth].ready) countOptions(depth);
  const OptionCount& count = optionCounts_[depth];
  const auto p = static_cast<std::size_t>(info.bonusPieces > 0 ? 1 : 0);
  const auto& base = count.need[p];
  const std::int64_t pieces = context.bonusPieces() + info.bonusPieces + best_[depth + 1].bonusPieces;
  const std::int64_t bonus = pieces >= 4 ? pieces - 3 : 0;
  const auto& weightings = bound_->weightings();
  const auto& mayCarry = carryFrom_[depth + 1];
  const auto& slots = slotValue_[depth][o];
  for (std::size_t w = 0; w < weightings.size(); ++w) {
    std::int64_t missing = count.missing[p][w];
    for (const int index : info.named) {
      const auto i = static_cast<std::size_t>(index);
      const bool lowers = context.takesBonus(i) && (info.armour || context.armourCarries(i) || mayCarry[i]);
      const std::int64_t need =
          std::max<std::int64_t>(context.unmet(i) - info.levels[i] - (lowers ? bonus : 0), 0);
      missing += weightings[w][i] * (need - base[i]);
    }
    if (count.room[w] + slots[w] < missing) return true;
  }
  return false;
}

bool CompleteSearch::deadByStandIn(std::size_t depth, std::int64_t option) const {
  const auto& dead = deadBits_[depth];
  if (dead.empty()) return false;
  const auto& standIns = standInBits_[depth][static_cast<std::size_t>(option)];
  for (std::size_t k = 0; k < standIns.size(); ++k) {
    if ((standIns[k] & dead[k]) != 0) return true;
  }
  return false;
}

void CompleteSearch::markDead(std::size_t depth, std::int64_t option) {
  auto& dead = deadBits_[depth];
  if (dead.empty()) dead.assign((options_[depth].size() + 63) / 64, 0);
  const auto o = static_cast<std::size_t>(option);
  dead[o / 64] |= std::uint64_t{1} << (o % 64);
}

void CompleteSearch::clearDead(std::size_t depth) {
  std::fill(deadBits_[depth].begin(), deadBits_[depth].end(), 0);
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
    bonusPlaced_ -= bonusOnly_[depth][placedOption];
    if (requiring_) chooseForRequired(depth, placedOption + 1, -1);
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
  bonusPlaced_ += bonusOnly_[depth][static_cast<std::size_t>(option)];
  if (requiring_) chooseForRequired(depth, static_cast<std::size_t>(option) + 1, 1);
}

void CompleteSearch::chooseForRequired(std::size_t depth, std::size_t choice, int sign) {
  for (const int build : rulesOutRequired_[depth][choice]) {
    int& conflicts = requiredConflicts_[static_cast<std::size_t>(build)];
    if (sign > 0) {
      if (conflicts++ == 0) --requiredLeft_;
    } else if (--conflicts == 0) {
      ++requiredLeft_;
    }
  }
}

void CompleteSearch::requireBuilds(const std::vector<std::array<GearPtr, 7>>& builds) {
  const BuildPreparation& preparation = job_.preparation;
  requiring_ = true;
  rulesOutRequired_.assign(parts_.size(), {});
  for (std::size_t d = 0; d < parts_.size(); ++d) rulesOutRequired_[d].assign(options_[d].size() + 1, {});
  requiredConflicts_.assign(builds.size(), 0);
  requiredLeft_ = 0;
  for (std::size_t b = 0; b < builds.size(); ++b) {
    const auto& gears = builds[b];
    int conflicts = 0;
    // The fixed gear is in every choice.
    for (std::size_t p = 0; p < gears.size(); ++p) {
      const GearPtr& fixed = preparation.build.gears[p];
      if (fixed && gears[p] && !sameGear(*fixed, *gears[p]) && !sameOwnedGear(*fixed, *gears[p])) ++conflicts;
    }
    for (std::size_t d = 0; d < parts_.size(); ++d) {
      const GearPtr& wanted = gears[parts_[d]];
      if (!wanted) continue;
      rulesOutRequired_[d][0].push_back(static_cast<int>(b));
      for (std::size_t o = 0; o < options_[d].size(); ++o) {
        const GearData& option = *preparation.gears[static_cast<std::size_t>(options_[d][o])];
        const bool holds = wanted->gearId < 0 ? sameSlots(*wanted, option)
                                              : sameGear(*wanted, option) || sameOwnedGear(*wanted, option);
        if (!holds) rulesOutRequired_[d][o + 1].push_back(static_cast<int>(b));
      }
    }
    requiredConflicts_[b] = conflicts;
    if (conflicts == 0) ++requiredLeft_;
  }
}

bool CompleteSearch::completes(const std::vector<std::int64_t>& need, std::array<std::int64_t, 9> cells,
                               ExactDecorations::Placed* placed) {
  if (std::all_of(need.begin(), need.end(), [](std::int64_t n) { return n <= 0; })) {
    if (placed) placed->clear();
    return job_.reserveEmptySlots(cells);
  }
  if (!job_.reserveEmptySlots(cells)) return false;
  const ExactDecorations::Slots free = ExactDecorations::slotsOf(cells);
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
  placed_.clear();
  if (!completes(context.needs(), context.cells(), job_.fewestDecorations() ? &placed_ : nullptr))
    return false;
  auto& build = job_.preparation.build;
  build.gems.clear();
  for (const auto& [decor, copies] : placed_) build.gems[decor->gemId] += copies;
  GearBuild found = build.copy();
  found.id = job_.buildIdCounter++;
  job_.recordedGears.push_back(build.gears);
  noteRecorded(found);
  job_.foundBuilds.push_back(std::move(found));
  ++job_.workerResultNum;
  return true;
}

bool CompleteSearch::mayCompleteHere() {
  // The gears placed now, with no more: the count over no open part.
  const auto& context = job_.searchRun().context;
  return !bound_->rulesOut(parts_.size(), context.needs(), context.cells());
}

bool CompleteSearch::mayComplete(std::size_t depth) {
  const auto& context = job_.searchRun().context;
  const Best& best = best_[depth];
  context.needsWith(best.levels, best.bonusPieces, carryFrom_[depth], need_);
  auto cells = context.cells();
  for (std::size_t c = 0; c < cells.size(); ++c) cells[c] += best.cells[c];
  return completes(need_, cells, nullptr);
}

bool CompleteSearch::bonusStageMayComplete() {
  const auto& context = job_.searchRun().context;
  std::int64_t openArmour = 0;
  for (const std::size_t part : parts_) openArmour += part < 5 ? 1 : 0;
  context.needsWith(noLevels_, openArmour, carryFrom_[0], need_);
  if (bound_->rulesOut(0, need_, context.cells())) return false;
  // Four bonus pieces or more, an armour option of no wanted skill counted as one.
  if (BonusBound(*bound_, context, options_, {}, true).rulesOut(0, carryFrom_[0], false)) return false;
  context.needsWith(best_[0].levels, openArmour, carryFrom_[0], need_);
  auto cells = context.cells();
  for (std::size_t c = 0; c < cells.size(); ++c) cells[c] += best_[0].cells[c];
  return completes(need_, cells, nullptr);
}

bool CompleteSearch::bonusCanAdd(const BuildPreparation& preparation) {
  const auto names = [](const GearData& gear, std::int64_t skill) { return gear.skills.count(skill) != 0; };
  for (const auto& [skill, condition] : preparation.skillConditions) {
    if (skill == SearchContext::kBonusSkill || condition.level <= 0) continue;
    std::int64_t have = 0;
    bool carried = false;
    for (std::size_t part = 0; part < GearBuild::kPositions; ++part) {
      const GearPtr& gear = preparation.build.gears[part];
      if (!gear) continue;
      const auto level = gear->skills.find(skill);
      if (level != gear->skills.end()) have += level->second;
      carried = carried || (part < 5 && names(*gear, skill));
    }
    if (have >= condition.level) continue;
    for (const auto& gear : preparation.gears) {
      if (carried) break;
      carried = gear->part >= 0 && gear->part < 5 && names(*gear, skill);
    }
    if (carried) return true;
  }
  return false;
}
