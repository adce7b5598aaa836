// What the levels of a running gear search use of the job that runs them: the preparation being
// searched, the slice clock and cancel flag, the table of level objects, the state the levels
// share, the builds found and the counters. The worker that runs a job is one; the levels see
// only this, so the search frame and its decoration phases never depend on the worker.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/failed_solve_table.h"
#include "domain/buildsim/engine/memo_table.h"
#include "domain/buildsim/engine/recursive_operation.h"
#include "domain/buildsim/engine/search_context.h"
#include "domain/buildsim/engine/search_counters.h"
#include "domain/buildsim/engine/slice_clock.h"
#include "domain/buildsim/engine/solve_bound.h"
#include "domain/buildsim/engine/solver.h"
#include "domain/buildsim/engine/walk_bound.h"

// What the levels of one running search share besides the job's own fields: the flat tables
// of the preparation, scratch buffers reused by every level, and the weapon-phase decorations'
// pools. Made when a preparation's search begins.
// Copies of decorations a solve must leave out of its stock, as [gemId, count] pairs.
struct UsedCopies {
  std::vector<std::int64_t> list;
  // Names the list within its search; 0 for an empty list.
  std::uint32_t id = 0;
};

struct SearchRun {
  // `tableBytes`: what each of the two tables of failed solves may grow to.
  explicit SearchRun(const BuildPreparation& preparation, std::size_t tableBytes = kTableBytes);
  static constexpr std::size_t kTableBytes = std::size_t{8} << 20;

  SearchContext context;
  std::vector<std::int64_t> need;
  Solver::SkillNeeds skillNeeds;
  DecorStock stock;
  // The stock each skill filter starts a solve with: it depends only on the wanted skills, so it
  // is made once per search and copied for every solve.
  std::array<DecorStock, 3> filterStock;
  std::array<bool, 3> filterStockMade{};
  // A count of that stock is below 0.
  std::array<bool, 3> filterStockNegative{};
  // What a candidate's slot ratings offer over the empty parts, per size 1-4: the slot estimate
  // and the skill estimate (calcOriginalValue of bestSlots and of bestSkillSV, each summed over
  // the empty parts in order).
  struct RatingSums {
    std::array<double, 5> slots{};
    std::array<double, 5> skills{};
    // skills - slots: what the skill estimate adds to the slot estimate.
    std::array<double, 5> bonus{};
    bool ready = false;
  };
  static RatingSums sumRatings(const GearData& candidate, const std::array<std::size_t, 7>& emptyParts,
                               std::size_t emptyCount);
  // The sums of candidate `index` for a set of empty parts, kept for the rest of the search.
  [[gnu::always_inline]] const RatingSums& ratingSums(unsigned emptyMask, std::size_t index,
                                                      const GearData& candidate,
                                                      const std::array<std::size_t, 7>& emptyParts,
                                                      std::size_t emptyCount) {
    auto& sums = ratingSumsByMask[emptyMask];
    if (sums.empty()) sums.resize(context.candidateCount());
    RatingSums& entry = sums[index];
    if (!entry.ready) entry = sumRatings(candidate, emptyParts, emptyCount);
    return entry;
  }
  std::array<std::vector<RatingSums>, 128> ratingSumsByMask;
  // Which candidates dominate which (RecursiveOperation::dominatedBy), a row per candidate made
  // when first asked: bit j of row i is set when candidate j, of the same part, is at least as
  // good as candidate i. A row is dominatorWords words.
  std::size_t dominatorWords = 0;
  std::vector<std::uint64_t> dominators;
  std::vector<char> dominatorRowReady;
  SolverWorkspace workspace;
  // For each entry of the working build's putInGems: the real decorations a template there
  // stands for, in pool order (empty for a real decoration).
  std::vector<std::vector<const GemPrepareData*>> putInGemPools;
  // Moves on whenever the working build's putInGems change; the wanted indices of the skills of
  // each entry ([first, second], -1 when not wanted), as of version putInGemWantedVersion.
  std::uint64_t putInGemsVersion = 0;
  std::uint64_t putInGemWantedVersion = ~std::uint64_t{0};
  std::vector<std::array<int, 2>> putInGemWanted;
  // As of the same version: per wanted skill, the levels the weapon phase's decorations give it;
  // and the size of the smallest slot each of them takes (at least 1), in their order.
  std::vector<std::int64_t> putInGemLevels;
  std::vector<std::int64_t> putInGemSizes;
  // The copies of each decoration the weapon phase's decorations use ([gemId, count] pairs), with
  // a small number that names the list within this search; as of putInGemWantedVersion.
  UsedCopies used;

  // The decoration solves of this search that failed, keyed by everything a solve reads.
  // Five workers may search at once, each with its own table: 8 MB holds half a million keys.
  FailedSolveTable failedSolves;
  FailedSolveKey solveKey;
  bool solveKeyReady = false;
  // Keys that do not pack into two words (more wanted levels than 64 bits hold, or a slot count
  // above 63) go to a table of byte keys instead.
  MemoTable failedLongSolves;
  MemoKey longSolveKey;
  std::uint64_t longSolveHash = 0;
  bool longSolveKeyReady = false;

  // Per skill filter, the count that rules out solves for want of slots; made when first asked.
  std::array<std::optional<SolveBound>, 3> solveBounds;
  // The count that gives up a walk no build can come out of; made when first asked.
  std::optional<WalkBound> walkBound;

  // The packed key of a solve; false when its inputs do not fit. Low word: the missing level of
  // each wanted skill the filter takes, at its own bit offset. High word: bit 63 set, the filter,
  // the free slots of sizes 1-3 of both kinds (6 bits each) and the number of the used copies.
  bool packSolveKey(SolveFilter filter, const std::vector<std::int64_t>& need, const Solver::FreeSlots& slots,
                    std::uint32_t usedId, FailedSolveKey& key) const;
  // The number that names a list of used copies in this search (0 for none).
  std::uint32_t usedIdOf(const std::vector<std::int64_t>& list);

 private:
  // Per wanted skill, the bit offset of its missing level in the low word and the largest level
  // it can miss (its wanted level); packable is false when the levels need more than 64 bits.
  std::vector<std::uint8_t> needShift_;
  std::vector<std::int64_t> needMax_;
  bool packable_ = false;
  std::map<std::vector<std::int64_t>, std::uint32_t> usedIds_;
};

class SearchJobContext {
 public:
  // Without a clock the job slices by the monotonic clock. `cancel`, when given, is read at
  // every level entry and in the decoration solver's outer loop.
  explicit SearchJobContext(std::unique_ptr<SliceClock> clock = nullptr,
                            const std::atomic<bool>* cancel = nullptr);
  virtual ~SearchJobContext();
  SearchJobContext(const SearchJobContext&) = delete;
  SearchJobContext& operator=(const SearchJobContext&) = delete;

  // An extra-skill worker never slices by the clock.
  virtual bool slicesByClock() const { return true; }
  // Asked when `level` has placed its candidate and would start its child level: true when the
  // child's outcome was put in from elsewhere (its builds recorded, the counters moved on,
  // level.buildSucceedFlag set), so the level takes its candidate out at once.
  virtual bool runChildElsewhere(RecursiveOperation& level) { return false; }

  // Test switches. Never cut: the tests of states 101, 11 and 12 always pass. Mend double use
  // (on by default): the final decoration phase takes the weapon phase's decorations off the
  // slots and copies it hands the solver; off, it runs without (as first written), which can
  // record over-full builds.
  void setNeverCut(bool on) { neverCut_ = on; }
  bool neverCut() const { return neverCut_; }
  void setMendDoubleUse(bool on) { mendDoubleUse_ = on; }
  bool mendDoubleUse() const { return mendDoubleUse_; }
  // Weapon gating (on by default): while the weapon-skill decorations are not found, a level
  // walks only the candidates that add weapon-skill value (variant 5), and a talisman or weapon
  // must pass its variant's weapon test (states 102 and 103). Off, every level walks its whole
  // list; the search oracle uses it to tell the misses of the gating from faults.
  void setWeaponGating(bool on) { weaponGating_ = on; }
  bool weaponGating() const { return weaponGating_; }
  // The search's caches and exact shortcuts (on by default): what a search learns (which
  // decoration solves fail) is kept for the rest of the search, and a solve the free slots
  // cannot hold is not run. They change no result; off, the search works everything out afresh
  // and runs every solve, which the tests compare against.
  void setSearchCaches(bool on) { searchCaches_ = on; }
  bool searchCaches() const { return searchCaches_; }
  // The complete search (on by default): a job whose gear search ends below the result limit is
  // searched again by CompleteSearch before it ends, which adds the builds the walk passed by. Off, the job
  // ends with the gear search's answer; the search oracle tells that search's own misses apart with it.
  void setCompleteWhenEmpty(bool on) { completeWhenEmpty_ = on; }
  bool completeWhenEmpty() const { return completeWhenEmpty_; }
  // The bonus stage after the complete search (on by default): the builds that only the skill 111
  // levels of gear without a wanted skill complete. Off, the job ends with the complete search's
  // answer; the tests compare the two to show that it only adds builds after the others.
  void setBonusStage(bool on) { bonusStage_ = on; }
  bool bonusStage() const { return bonusStage_; }
  // The complete search gives each build the fewest decorations a bounded search finds (on by
  // default). Off, a build keeps no decorations: a search that only asks whether a build exists
  // saves that search.
  void setFewestDecorations(bool on) { fewestDecorations_ = on; }
  bool fewestDecorations() const { return fewestDecorations_; }

  // Sees the decoration solver's inputs before every solve (wanted levels, stock, free slots);
  // the benchmark records real inputs with it. Unset, nothing is called.
  std::function<void(const Solver::SkillNeeds&, const DecorStock&, const Solver::FreeSlots&)> solveObserver;

  // Decoration solves. The solver's wanted levels and decorations from missing levels, in
  // wanted-skill order: the decorations of every skill that passes, the levels of those still
  // missing.
  void enterSkills(const std::vector<std::int64_t>& need, SolveFilter filter);
  // A wanted skill (a weapon skill or not) that the filter leaves out.
  static bool skipped(bool weaponSkill, SolveFilter filter);
  // Whether a solve of these inputs is known to fail (with the search's caches on): it failed
  // before in this search, or the slots cannot hold what it takes (boundOf). Leaves the key of
  // the inputs for solveCounted, which remembers a failure under it.
  bool knownToFail(SolveFilter filter, const std::vector<std::int64_t>& need, const Solver::FreeSlots& slots,
                   const UsedCopies* used);
  // The count that tells when the slots cannot hold what the missing levels take (SolveBound), for
  // the filter's skills; made when first asked.
  const SolveBound& boundOf(SolveFilter filter) {
    const auto& bound = run_->solveBounds[static_cast<std::size_t>(filter)];
    return bound ? *bound : makeBound(filter);
  }
  bool solveCounted(Solver& solver, const Solver::FreeSlots& slots);
  // Takes the reserved empty slots off the slot cells; a reservation its size cannot meet takes
  // a slot of the next size. False when a size-4 reservation cannot be met.
  bool reserveEmptySlots(std::array<std::int64_t, 9>& cells) const;
  // Whether decorations give these missing levels in these slot cells, all wanted skills solved
  // together, the reserved slots kept free; `onSolved`, when set, sees the placed decorations.
  bool solveAll(const std::vector<std::int64_t>& need, std::array<std::int64_t, 9> cells,
                const std::function<void(const std::vector<DecorSlot>&)>& onSolved);

  // The level object of a depth (1 the top), made on first use and reused after.
  RecursiveOperation& levelAt(std::int64_t depth);
  // The running search's shared state; present once a preparation's search has begun.
  SearchRun& searchRun() { return *run_; }
  const SearchRun& searchRun() const { return *run_; }
  // Begins the search of `preparation`: new shared state.
  void beginRun() { run_ = std::make_unique<SearchRun>(preparation, solveTableBytes); }
  const std::atomic<bool>* cancelFlag() const { return cancel_; }
  bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
  SliceClock& clock() { return *clock_; }

  // Slice length in milliseconds; 0 runs without slicing.
  std::int64_t syncTime = 3000;
  // What each table of failed solves of a search may grow to (searches on several threads share
  // the memory out).
  std::size_t solveTableBytes = SearchRun::kTableBytes;
  BuildPreparation preparation;
  std::int64_t algorithmVersion = 5;
  // The levels of a stopped search by depth, the top level at 1.
  std::map<std::int64_t, RecursiveProgress> snapshots;
  // Builds found and not yet handed out.
  std::vector<GearBuild> foundBuilds;
  // The gears of every build recorded in the current job, by the walk and by the complete search
  // (the searches after each leave out what they cover).
  std::vector<std::array<GearPtr, 7>> recordedGears;
  // Builds found in the current job.
  std::int64_t workerResultNum = 0;
  bool pauseRequested = false;
  // Depth of the running level.
  std::int64_t searchDepth = 0;
  // Levels that stopped at the result limit; only printed.
  std::int64_t limitStopCount = 0;
  // Raised each time a gear is taken out; the id of every build found.
  std::int64_t buildIdCounter = 0;
  SearchCounters counters;

 protected:
  std::unique_ptr<SliceClock> clock_;
  const std::atomic<bool>* cancel_;
  std::unique_ptr<SearchRun> run_;

 private:
  const SolveBound& makeBound(SolveFilter filter);
  std::array<std::unique_ptr<RecursiveOperation>, RecursiveOperation::kMaxDepth + 1> levels_;
  std::int64_t levelsVersion_ = 0;
  bool neverCut_ = false;
  bool mendDoubleUse_ = true;
  bool weaponGating_ = true;
  bool searchCaches_ = true;
  bool completeWhenEmpty_ = true;
  bool bonusStage_ = true;
  bool fewestDecorations_ = true;
};

// Every state of a level reaches the running search: inline, not a call.
inline SearchRun& RecursiveOperation::run() {
  return job.searchRun();
}

inline const SearchContext& RecursiveOperation::context() {
  return job.searchRun().context;
}

// The steps every level runs for each candidate and placement, inline in the walk.

inline void RecursiveOperation::resetLevel(std::int64_t endIndex, std::array<double, 2> requiredSv,
                                           std::int64_t startIndex) {
  // The empty record before the first candidate: the same one for every level.
  static const GearPtr empty = GearData::empty();
  this->startIndex = startIndex;
  this->endIndex = endIndex;
  this->requiredSv = requiredSv;
  pauseState = OperationPauseState::Running;
  resultFlags = ResultFlags{};
  // Only a placement that led nowhere adds to the lists and sets the flag.
  if (invalidAny_) {
    for (auto& list : invalidGears) list.clear();
    std::fill(invalidBits_.begin(), invalidBits_.end(), 0);
    invalidAny_ = false;
  }
  n = kStart;
  gearIndex = 0;
  currentGear = empty.get();
  slotsSv = {0.0, 0.0};
  buildSucceedFlag = false;
  firstCallFlag = false;
  thisOperationFlag = false;
  operation = nullptr;
  slotSharedReady_ = false;
}

inline void RecursiveOperation::finish() {
  n = kFinished;
  resultFlags = ResultFlags::of(false, true);
}

inline bool RecursiveOperation::stoppedAtLimit() {
  // Only a level just reset starts here, so its invalid lists are empty and its flag is down.
  if (job.workerResultNum >= job.preparation.maxResultNum) {
    ++job.limitStopCount;
    n = kAtLimit;
    pauseState = OperationPauseState::ReachLimit;
    return true;
  }
  return false;
}

inline void RecursiveOperation::place() {
  std::array<double, 2> r;
  if (!placeCurrent(r)) {
    n = kTakeOut;
    return;
  }
  // Its outcome may come from elsewhere: then the candidate comes out at once.
  if (job.runChildElsewhere(*this)) {
    n = kTakeOut;
    return;
  }
  operation = &childLevel();
  operation->reset(static_cast<std::int64_t>(job.preparation.gears.size()), r, gearIndex + 1);
  n = kRunChild;
}

[[gnu::always_inline]] inline bool RecursiveOperation::placeCurrent(std::array<double, 2>& r) {
  auto& build = job.preparation.build;
  auto& search = run();
  const auto part = static_cast<std::size_t>(currentGear->part);
  // The list's entry that currentGear points at (a candidate is placed right after it is loaded).
  build.gears[part] = job.preparation.gears[static_cast<std::size_t>(gearIndex)];
  search.context.setGear(part, &search.context.candidate(static_cast<std::size_t>(gearIndex)));
  firstCallFlag = true;
  buildSucceedFlag = false;
  r = search.context.currentRequiredSv();
  const bool lowersNothing = r[0] >= requiredSv[0] && r[1] >= requiredSv[1];
  // Every level below the top fills one of the seven positions, so the chain never goes deeper.
  return !((lowersNothing && currentGear->slotNumL1Sum + currentGear->slotNumL2Sum == 0) ||
           depth_ >= kMaxDepth);
}

inline RecursiveOperation& RecursiveOperation::childLevel() {
  // The job makes every level of a chain of one variant and keeps them; a change of variant
  // makes all of them anew, this one included.
  if (!child_) child_ = &job.levelAt(depth_ + 1);
  return *child_;
}

inline void RecursiveOperation::takeOut() {
  const std::size_t part = removeCurrent();
  onTakenOut(part);
  ++job.buildIdCounter;
  thisOperationFlag = thisOperationFlag || buildSucceedFlag;
}

[[gnu::always_inline]] inline std::size_t RecursiveOperation::removeCurrent() {
  auto& build = job.preparation.build;
  const auto part = static_cast<std::size_t>(currentGear->part);
  if (!buildSucceedFlag) {
    invalidGears[part].push_back(gearIndex);
    const std::size_t words = (job.preparation.gears.size() + 63) / 64;
    if (invalidBits_.size() != words) invalidBits_.assign(words, 0);
    const auto index = static_cast<std::size_t>(gearIndex);
    invalidBits_[index / 64] |= std::uint64_t{1} << (index % 64);
    invalidAny_ = true;
  }
  build.gears[part] = nullptr;
  run().context.setGear(part, nullptr);
  build.decorBuilds.clear();
  return part;
}

// The cascade of the slot test: slots left over at a larger size serve a smaller one; level 4
// takes no part.
[[gnu::always_inline]] inline bool slotCascadeHolds(const RecursiveOperation::SlotTestShared& shared,
                                                    const SearchRun::RatingSums& sums) {
  const auto& req = shared.required;
  const auto& free = shared.freeReal;
  // Sizes 3, 2 and 1 in turn; each d as (carried + (cap + bonus)) - required.
  const double d3 = (0.0 + ((free[3] + sums.slots[3]) + sums.bonus[3])) - req[3];
  if (d3 < 0) return false;
  double carried = 0.0 + d3;
  const double d2 = (carried + ((free[2] + sums.slots[2]) + sums.bonus[2])) - req[2];
  if (d2 < 0) return false;
  carried += d2;
  const double d1 = (carried + ((free[1] + sums.slots[1]) + sums.bonus[1])) - req[1];
  return !(d1 < 0);
}

[[gnu::always_inline]] inline bool RecursiveOperation::slotTestAt(std::size_t index) {
  if (!slotSharedReady_) prepareSlotShared();
  // What the candidate's ratings offer over the empty parts depends only on the candidate and
  // which parts are empty: a candidate of the list has it worked out once per search.
  const auto& shared = slotShared_;
  return slotCascadeHolds(shared, run().ratingSums(shared.emptyMask, index, *job.preparation.gears[index],
                                                   shared.emptyParts, shared.emptyCount));
}

inline bool RecursiveOperation::markedInvalidAt(std::size_t index) {
  // The row holds only candidates of the same part, so the bits of every part can be tested at
  // once.
  if (!invalidAny_) return false;
  const auto& search = run();
  const std::uint64_t* row = index < search.dominatorRowReady.size() && search.dominatorRowReady[index]
                                 ? search.dominators.data() + index * search.dominatorWords
                                 : dominatorRow(index);
  const std::size_t words = invalidBits_.size();
  for (std::size_t w = 0; w < words; ++w) {
    if (row[w] & invalidBits_[w]) return true;
  }
  return false;
}

inline bool RecursiveOperation::weightInsufficientAt(const GearData& candidate) const {
  // The running search mirrors the build's filled positions; the weapon position is not counted.
  // Positions 0-5 empty, by mask of filled ones (a table: the build may not use a count
  // instruction).
  static constexpr auto kEmpty = [] {
    std::array<std::int8_t, 64> table{};
    for (unsigned mask = 0; mask < 64; ++mask)
      table[mask] = static_cast<std::int8_t>(6 - std::popcount(mask));
    return table;
  }();
  const int empty = kEmpty[job.searchRun().context.filledMask() & 0x3fu];
  return candidate.amSkillSV * empty < requiredSv[1] - slotsSv[1];
}
