/*
 * Runs the decoration solves of a gear search and hands each depth its level object. SearchRun is
 * made when a preparation's search begins. It fixes, per wanted skill, the bit field that skill's
 * missing level takes in a packed solve key, and keeps the failed-solve tables and rating sums for
 * the rest of the search. knownToFail must come before solveCounted on the same inputs: it leaves
 * the key that solveCounted records a failure under. solveAll chains reserveEmptySlots,
 * knownToFail, enterSkills and the solver in that order.
 */
#include "domain/buildsim/engine/search_job_context.h"

#include <algorithm>
#include <bit>

#include <cassert>

#include "domain/buildsim/engine/recursive_operation_v3.h"
#include "domain/buildsim/engine/recursive_operation_v4.h"
#include "domain/buildsim/engine/recursive_operation_v5.h"

// Each wanted level takes bit_width(level) bits, placed one after another: levels 3 and 5 take 2
// and 3 bits at shifts 0 and 2, 5 bits in all. A level of 0 or below takes no bits.
SearchRun::SearchRun(const BuildPreparation& preparation, std::size_t tableBytes)
    : context(preparation), failedSolves(tableBytes), failedLongSolves(tableBytes) {
  const auto& wanted = context.wanted();
  needShift_.resize(wanted.size());
  needMax_.resize(wanted.size());
  unsigned shift = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    needMax_[i] = std::max<std::int64_t>(wanted[i].level, 0);
    // The stored shift is capped at 64 to fit a byte; past 64 bits packable_ is false, so a capped
    // shift is never used.
    needShift_[i] = static_cast<std::uint8_t>(std::min(shift, 64u));
    shift += static_cast<unsigned>(std::bit_width(static_cast<std::uint64_t>(needMax_[i])));
  }
  packable_ = shift <= 64;
}

bool SearchRun::packSolveKey(SolveFilter filter, const std::vector<std::int64_t>& need,
                             const Solver::FreeSlots& slots, std::uint32_t usedId,
                             FailedSolveKey& key) const {
  if (!packable_) return false;
  // A skill the filter leaves out, or with nothing missing, is 0, as in the solve's input.
  const auto& wanted = context.wanted();
  std::uint64_t lo = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::int64_t missing = need[i];
    if (missing <= 0 || SearchJobContext::skipped(wanted[i].weaponSkill, filter)) continue;
    // A missing level above the wanted level would overflow into the next skill's field, so the
    // long key is used instead.
    if (missing > needMax_[i]) return false;
    lo |= static_cast<std::uint64_t>(missing) << needShift_[i];
  }
  // With the two slot kinds solveAll builds, the filter sits in bits 0-1 and the six 6-bit counts
  // in bits 2-37. The 24-bit id then ends at bit 61, below the flag bit 63.
  constexpr std::uint32_t kUsedIds = 1u << 24;
  if (usedId >= kUsedIds) return false;
  std::uint64_t hi = std::uint64_t{1} << 63 | static_cast<std::uint64_t>(filter);
  unsigned shift = 2;
  for (const auto& kind : slots) {
    for (std::size_t size = 1; size <= 3; ++size, shift += 6) {
      if (kind[size] < 0 || kind[size] > 63) return false;
      hi |= static_cast<std::uint64_t>(kind[size]) << shift;
    }
  }
  hi |= static_cast<std::uint64_t>(usedId) << shift;
  key = {lo, hi};
  return true;
}

// Ids are handed out from 1 in order of first sight, and try_emplace keeps an existing id, so the
// same list always gets the same number. An empty list is 0 and never enters the map.
std::uint32_t SearchRun::usedIdOf(const std::vector<std::int64_t>& list) {
  if (list.empty()) return 0;
  const auto [it, added] = usedIds_.try_emplace(list, static_cast<std::uint32_t>(usedIds_.size() + 1));
  return it->second;
}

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
        // Each size counts row[k] minus row[k+1], and size 4 counts row[4] alone: a row {_, 3, 2,
        // 1, 0} gives 1, 1, 1 and 0.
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
  // Adding slots and bonus in the cascade gives back the skill estimate.
  for (std::size_t k = 1; k <= 4; ++k) sums.bonus[k] = sums.skills[k] - sums.slots[k];
  sums.ready = true;
  return sums;
}

bool SearchJobContext::skipped(bool weaponSkill, SolveFilter filter) {
  return (filter == SolveFilter::kWeaponSkills && !weaponSkill) ||
         (filter == SolveFilter::kOtherSkills && weaponSkill);
}

void SearchJobContext::enterSkills(const std::vector<std::int64_t>& need, SolveFilter filter) {
  auto& search = searchRun();
  search.skillNeeds.clear();
  const auto& wanted = search.context.wanted();
  const auto f = static_cast<std::size_t>(filter);
  // The stock depends only on the filter's skills, so it is built once and copied into
  // search.stock for every solve.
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
    // Only skills still missing a level go to the solver, in wanted-skill order.
    if (!skipped(wanted[i].weaponSkill, filter) && need[i] > 0)
      search.skillNeeds.emplace_back(wanted[i].skill, need[i]);
  }
}

bool SearchJobContext::knownToFail(SolveFilter filter, const std::vector<std::int64_t>& need,
                                   const Solver::FreeSlots& slots, const UsedCopies* used) {
  auto& search = searchRun();
  // Both flags are lowered first, so with the caches off, or after the quick count, solveCounted
  // stores no key left over from an earlier solve.
  search.solveKeyReady = false;
  search.longSolveKeyReady = false;
  if (!searchCaches()) return false;
  // Most solves of a long search fail for want of slots; the quick count settles many of them
  // before any table is read.
  const SolveBound& bound = boundOf(filter);
  // This answer is not stored: no key has been made yet, and the quick count is cheap to repeat.
  if (bound.quicklyRulesOut(need, slots)) {
    ++counters.solvesRuledOut;
    return true;
  }
  // Everything a solve reads: the wanted levels (in the order they are entered), the stock (made
  // from the filter and the copies the weapon phase used) and the free slots of sizes 1-3 (size 4
  // is never filled). The decoration lists are the same for the whole search.
  if (search.packSolveKey(filter, need, slots, used ? used->id : 0, search.solveKey)) {
    search.solveKeyReady = true;
    if (search.failedSolves.contains(search.solveKey)) {
      ++counters.solvesRemembered;
      return true;
    }
    // A failure the full bound finds is stored, so the next identical inputs are answered by the
    // table alone.
    if (!bound.rulesOut(need, slots)) return false;
    ++counters.solvesRuledOut;
    search.failedSolves.insert(search.solveKey);
    return true;
  }
  auto& key = search.longSolveKey;
  key.clear();
  // Wanted index and level go in pairs, and -1 closes that variable-length part so it cannot run
  // into the slot counts that follow.
  key.add(static_cast<std::int64_t>(filter));
  const auto& wanted = search.context.wanted();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (skipped(wanted[i].weaponSkill, filter) || need[i] <= 0) continue;
    key.add(static_cast<std::int64_t>(i));
    key.add(need[i]);
  }
  key.add(-1);
  for (const auto& kind : slots) {
    for (std::size_t size = 1; size <= 3; ++size) key.add(kind[size]);
  }
  if (used) {
    for (const std::int64_t value : used->list) key.add(value);
  }
  // The hash is kept so that solveCounted can insert the same key without hashing it again.
  search.longSolveHash = key.hash();
  search.longSolveKeyReady = true;
  if (search.failedLongSolves.find(key, search.longSolveHash)) {
    ++counters.solvesRemembered;
    return true;
  }
  if (!bound.rulesOut(need, slots)) return false;
  ++counters.solvesRuledOut;
  search.failedLongSolves.insert(key, search.longSolveHash, 0);
  return true;
}

const SolveBound& SearchJobContext::makeBound(SolveFilter filter) {
  auto& search = searchRun();
  auto& bound = search.solveBounds[static_cast<std::size_t>(filter)];
  {
    const auto& wanted = search.context.wanted();
    std::vector<std::int64_t> ids;
    std::vector<char> taken;
    std::vector<const GemPrepareData*> decorations;
    for (const auto& w : wanted) {
      ids.push_back(w.skill.id);
      // Every wanted skill's id is passed, with a 0 flag for those the filter skips; only the
      // taken skills add decorations.
      taken.push_back(skipped(w.weaponSkill, filter) ? 0 : 1);
      if (!taken.back()) continue;
      for (const auto& [decor, allowed] : w.decors) decorations.push_back(decor);
    }
    bound.emplace(ids, std::move(taken), decorations);
  }
  return *bound;
}

bool SearchJobContext::solveCounted(Solver& solver, const Solver::FreeSlots& slots) {
  auto& search = searchRun();
  // The observer sees the inputs before the solve, whatever the outcome.
  if (solveObserver) solveObserver(search.skillNeeds, search.stock, slots);
  ++counters.solverCalls;
  const bool solved = solver.solve();
  if (solved) {
    ++counters.solverSuccesses;
  } else if (!cancelled()) {
    // A cancelled solve fails without an answer.
    if (search.solveKeyReady) search.failedSolves.insert(search.solveKey);
    if (search.longSolveKeyReady)
      search.failedLongSolves.insert(search.longSolveKey, search.longSolveHash, 0);
  }
  return solved;
}

// Cells 1-4 and 5-8 hold the two slot kinds by size, and cell 0 is unused. A shortfall moves up
// one size: cells[1] = -1 and cells[2] = 3 become 0 and 2. Size 4 has nowhere to pass a shortfall,
// hence the final test.
bool SearchJobContext::reserveEmptySlots(std::array<std::int64_t, 9>& cells) const {
  // Every final phase asks: a running search reads the reservation off its context.
  SearchContext::ReservedSlots own;
  // own is filled only when no search is running; the reference then binds to it for the rest of
  // the call.
  const SearchContext::ReservedSlots& empty =
      run_ ? run_->context.reservedSlots() : (own = SearchContext::reservedSlotsOf(preparation));
  for (std::size_t level = 1; level <= 4; ++level) {
    cells[level] -= empty[level - 1];
    cells[level + 4] -= empty[level + 3];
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
  // The first kind comes from cells 5-8 and the second from cells 1-4, each with a 0 at size 0.
  Solver::FreeSlots slots{
      {{0, cells[5], cells[6], cells[7], cells[8]}, {0, cells[1], cells[2], cells[3], cells[4]}}};
  if (knownToFail(SolveFilter::kAllSkills, need, slots, nullptr)) return false;
  auto& search = searchRun();
  enterSkills(need, SolveFilter::kAllSkills);
  // The solver reads skillNeeds and stock, so enterSkills must run before it is made.
  Solver solver(search.skillNeeds, search.stock, slots, *preparation.cachedUniqueDecors,
                *preparation.cachedNormalDecors, &search.workspace, cancelFlag());
  if (!solveCounted(solver, slots)) return false;
  if (onSolved) onSolved(solver.placedDecors());
  return true;
}

SearchJobContext::SearchJobContext(std::unique_ptr<SliceClock> clock, const std::atomic<bool>* cancel)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadySliceClock>()), cancel_(cancel) {}

SearchJobContext::~SearchJobContext() = default;

RecursiveOperation& SearchJobContext::levelAt(std::int64_t depth) {
  assert(depth >= 1 && depth <= RecursiveOperation::kMaxDepth);
  // Any version other than 3 or 4 runs variant 5. A change of variant drops every kept level, so
  // no chain mixes variants.
  const std::int64_t variant = algorithmVersion == 3 || algorithmVersion == 4 ? algorithmVersion : 5;
  if (variant != levelsVersion_) {
    for (auto& level : levels_) level.reset();
    levelsVersion_ = variant;
  }
  auto& level = levels_[static_cast<std::size_t>(depth)];
  if (!level) {
    // A new level starts with placeholder bounds; place resets a child level with its real indices
    // and required values before running it.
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
