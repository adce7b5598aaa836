/*
 * Drives the decoration solving of a search job. It sums slot ratings for the empty parts, builds
 * the decoration stock and skill list for a filter, reserves the slots the empty-slot conditions
 * ask for, and runs the Solver while remembering failed solves under a key of everything the solve
 * reads. solveAll shows the order: reserveEmptySlots, then knownToFail, enterSkills and
 * solveCounted. knownToFail must come before solveCounted so that a failure is stored under the
 * key just built. levelAt lazily creates the recursion levels of the variant that algorithmVersion
 * selects.
 */
#include "buildsim/engine/search_job_context.h"

#include <algorithm>

#include <cassert>

#include "buildsim/engine/recursive_operation_v3.h"
#include "buildsim/engine/recursive_operation_v4.h"
#include "buildsim/engine/recursive_operation_v5.h"

// For each empty part, adds the row's per-size increments, row[k]-row[k+1] for sizes 1-3 and
// row[4] for size 4; for example, the row 0,5,3,1,0 adds 2, 2, 1 and 0.
SearchRun::RatingSums SearchRun::sumRatings(const GearData& candidate,
                                            const std::array<std::size_t, 7>& emptyParts,
                                            std::size_t emptyCount) {
  RatingSums sums;
  const auto& bestSlots = candidate.slotRating.bestSlots;
  const auto& bestSkillSV = candidate.slotRating.bestSkillSV;
  for (std::size_t e = 0; e < emptyCount; ++e) {
    const std::size_t p = emptyParts[e];
    // A rating not yet filled has fewer rows: the missing ones count as 0.
    if (p < bestSlots.size()) {
      const auto& row = bestSlots[p];
      for (std::size_t k = 1; k <= 4; ++k) {
        sums.slots[k] += static_cast<double>(row[k]) - (k < 4 ? static_cast<double>(row[k + 1]) : 0.0);
      }
    }
    if (p < bestSkillSV.size()) {
      const auto& row = bestSkillSV[p];
      for (std::size_t k = 1; k <= 4; ++k) {
        sums.skills[k] += static_cast<double>(row[k]) - (k < 4 ? static_cast<double>(row[k + 1]) : 0.0);
      }
    }
  }
  return sums;
}

const SearchRun::RatingSums& SearchRun::ratingSums(unsigned emptyMask, std::size_t index,
                                                   const GearData& candidate,
                                                   const std::array<std::size_t, 7>& emptyParts,
                                                   std::size_t emptyCount) {
  // Cached per mask of empty parts and per candidate index; the ready flags tell a computed
  // all-zero sum apart from one not yet made.
  auto& sums = ratingSumsByMask[emptyMask];
  auto& ready = ratingSumsReady[emptyMask];
  const std::size_t count = context.candidateCount();
  // A change in the candidate count clears every earlier sum for this mask; index must be below
  // the count.
  if (sums.size() != count) {
    sums.assign(count, RatingSums{});
    ready.assign(count, 0);
  }
  if (!ready[index]) {
    sums[index] = sumRatings(candidate, emptyParts, emptyCount);
    ready[index] = 1;
  }
  return sums[index];
}

// kAllSkills skips nothing; kWeaponSkills skips the other skills, and kOtherSkills skips the
// weapon skills.
bool SearchJobContext::skipped(bool weaponSkill, SolveFilter filter) {
  return (filter == SolveFilter::kWeaponSkills && !weaponSkill) ||
         (filter == SolveFilter::kOtherSkills && weaponSkill);
}

void SearchJobContext::enterSkills(const std::vector<std::int64_t>& need, SolveFilter filter) {
  auto& search = searchRun();
  search.skillNeeds.clear();
  const auto& wanted = search.context.wanted();
  const auto f = static_cast<std::size_t>(filter);
  // Each filter's stock is built once per run, then copied into stock on every call, so every
  // solve starts from the full allowances.
  if (!search.filterStockMade[f]) {
    // A skill with nothing missing still brings its decorations.
    auto& base = search.filterStock[f];
    base.clear();
    for (const auto& w : wanted) {
      if (skipped(w.weaponSkill, filter)) continue;
      for (const auto& [decor, allowed] : w.decors) base.set(*decor, allowed);
    }
    bool negative = false;
    for (const auto& entry : base.entries()) negative = negative || entry.count < 0;
    search.filterStockNegative[f] = negative;
    search.filterStockMade[f] = true;
  }
  search.stock = search.filterStock[f];
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Only skills that this filter keeps and that still lack levels are handed to the solver.
    if (!skipped(wanted[i].weaponSkill, filter) && need[i] > 0)
      search.skillNeeds.emplace_back(wanted[i].skill, need[i]);
  }
}

bool SearchJobContext::knownToFail(SolveFilter filter, const std::vector<std::int64_t>& need,
                                   const Solver::FreeSlots& slots, const std::vector<std::int64_t>* used) {
  auto& search = searchRun();
  // Reset first so that a return without a key leaves solveCounted nothing stale to store.
  search.solveKeyReady = false;
  if (!searchCaches()) return false;
  // Everything a solve reads: the wanted levels (in the order they are entered), the stock (made
  // from the filter and the copies the weapon phase used) and the free slots of sizes 1-3 (size 4
  // is never filled). The decoration lists are the same for the whole search.
  auto& key = search.solveKey;
  key.clear();
  key.add(static_cast<std::int64_t>(filter));
  const auto& wanted = search.context.wanted();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (skipped(wanted[i].weaponSkill, filter) || need[i] <= 0) continue;
    key.add(static_cast<std::int64_t>(i));
    key.add(need[i]);
  }
  // The -1 separates the skill pairs from the slot counts; indexes and levels here are never
  // negative, so two different inputs cannot give the same sequence.
  key.add(-1);
  for (const auto& kind : slots) {
    for (std::size_t size = 1; size <= 3; ++size) key.add(kind[size]);
  }
  // The copies the weapon phase used change the stock, so they are part of the key.
  if (used) {
    for (const std::int64_t value : *used) key.add(value);
  }
  search.solveHash = key.hash();
  search.solveKeyReady = true;
  if (!search.failedSolves.find(key, search.solveHash)) return false;
  ++counters.solvesRemembered;
  return true;
}

bool SearchJobContext::solveCounted(Solver& solver, const Solver::FreeSlots& slots) {
  auto& search = searchRun();
  if (solveObserver) solveObserver(search.skillNeeds, search.stock, slots);
  ++counters.solverCalls;
  const bool solved = solver.solve();
  if (solved) {
    ++counters.solverSuccesses;
  } else if (search.solveKeyReady && !cancelled()) {
    // A cancelled solve fails without an answer.
    search.failedSolves.insert(search.solveKey, search.solveHash, 0);
  }
  return solved;
}

// Cells 1-4 and 5-8 hold two groups of free slots by size. The empty-slot conditions are
// subtracted from both groups, then each shortfall moves up to the next larger size. For example,
// with cells[1]=0 and cells[2]=3, a demand of 2 size-1 slots leaves cells[1]=0 and cells[2]=1. The
// reservation fails only when a size-4 cell ends negative.
bool SearchJobContext::reserveEmptySlots(std::array<std::int64_t, 9>& cells) const {
  const auto& empty = preparation.conditions.emptySlotsConditions;
  for (std::size_t level = 1; level <= 4; ++level) {
    cells[level] -= empty.at(level - 1);
    cells[level + 4] -= empty.at(level + 3);
  }
  for (std::size_t level = 1; level <= 3; ++level) {
    for (std::size_t cell : {level + 4, level}) {
      if (cells[cell] < 0) {
        cells[cell + 1] += cells[cell];
        cells[cell] = 0;
      }
    }
  }
  return cells[4] >= 0 && cells[8] >= 0;
}

bool SearchJobContext::solveAll(const std::vector<std::int64_t>& need, std::array<std::int64_t, 9> cells,
                                const std::function<void(const std::vector<DecorSlot>&)>& onSolved) {
  if (!reserveEmptySlots(cells)) return false;
  // Cells 5-8 form the first kind and cells 1-4 the second; each kind has an unused size-0 entry.
  Solver::FreeSlots slots{
      {{0, cells[5], cells[6], cells[7], cells[8]}, {0, cells[1], cells[2], cells[3], cells[4]}}};
  if (knownToFail(SolveFilter::kAllSkills, need, slots, nullptr)) return false;
  auto& search = searchRun();
  enterSkills(need, SolveFilter::kAllSkills);
  Solver solver(search.skillNeeds, search.stock, slots, *preparation.cachedUniqueDecors,
                *preparation.cachedNormalDecors, &search.workspace, cancelFlag());
  if (!solveCounted(solver, slots)) return false;
  if (onSolved) onSolved(solver.placedDecors());
  return true;
}

// Without a clock, a SteadySliceClock is used.
SearchJobContext::SearchJobContext(std::unique_ptr<SliceClock> clock, const std::atomic<bool>* cancel)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadySliceClock>()), cancel_(cancel) {}

SearchJobContext::~SearchJobContext() = default;

RecursiveOperation& SearchJobContext::levelAt(std::int64_t depth) {
  assert(depth >= 1 && depth <= RecursiveOperation::kMaxDepth);
  // Any version other than 3 or 4 uses the fifth variant. A change of variant drops every built
  // level, so levels of different variants never mix in levels_.
  const std::int64_t variant = algorithmVersion == 3 || algorithmVersion == 4 ? algorithmVersion : 5;
  if (variant != levelsVersion_) {
    for (auto& level : levels_) level.reset();
    levelsVersion_ = variant;
  }
  auto& level = levels_[static_cast<std::size_t>(depth)];
  // Each depth's level is built once, with zero arguments, and then reused for later calls.
  if (!level) {
    const std::array<double, 2> none{0.0, 0.0};
    if (variant == 3) {
      level = std::make_unique<RecursiveOperationV3>(*this, depth, 0, none, 0);
    } else if (variant == 4) {
      level = std::make_unique<RecursiveOperationV4>(*this, depth, 0, none, 0);
    } else {
      level = std::make_unique<RecursiveOperationV5>(*this, depth, 0, none, 0);
    }
  }
  return *level;
}
