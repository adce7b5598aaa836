// The decoration phases of a search level: the weapon phase settles the weapon-skill decorations
// in the weapon-type slots once per branch; the final phase places the decorations of the other
// skills in the slots left and, when it succeeds, records the build.
#include <algorithm>

#include "buildsim/engine/recursive_operation.h"
#include "buildsim/engine/search_job_context.h"

namespace {

// Positions of the talisman and the weapon in build.gears and build.weaponSet.
constexpr std::size_t kTalisman = 5;
constexpr std::size_t kWeapon = 6;

// Cells 5-8 hold the weapon-type slot counts of sizes 1-4 and cells 1-4 the armour-type ones, and
// index 0 of each kind stays 0. Only the first kind is filled here, so the weapon solve sees no
// armour-type slots.
Solver::FreeSlots weaponSlotsOnly(const std::array<std::int64_t, 9>& cells) {
  return {{{0, cells[5], cells[6], cells[7], cells[8]}, {0, 0, 0, 0, 0}}};
}

Solver::FreeSlots bothKinds(const std::array<std::int64_t, 9>& cells) {
  return {{{0, cells[5], cells[6], cells[7], cells[8]}, {0, cells[1], cells[2], cells[3], cells[4]}}};
}

}  // namespace

// True when the skill lies outside the filter. kAllSkills matches neither test, so it skips
// nothing.
bool RecursiveOperation::skipped(bool weaponSkill, SkillFilter filter) {
  return (filter == SkillFilter::kWeaponSkills && !weaponSkill) ||
         (filter == SkillFilter::kOtherSkills && weaponSkill);
}

// Builds the filter's base stock once per run from every wanted skill, even one whose need is 0,
// and caches it. skillNeeds keeps only needs above 0, in wanted order, which is the same order
// knownToFail writes into its key.
void RecursiveOperation::enterSkills(const std::vector<std::int64_t>& need, SkillFilter filter) {
  auto& search = run();
  search.skillNeeds.clear();
  const auto& wanted = search.context.wanted();
  const auto f = static_cast<std::size_t>(filter);
  if (!search.filterStockMade[f]) {
    // A skill with nothing missing still brings its decorations.
    auto& base = search.filterStock[f];
    base.clear();
    for (const auto& w : wanted) {
      if (skipped(w.weaponSkill, filter)) continue;
      for (const auto& [decor, allowed] : w.decors) base.set(*decor, allowed);
    }
    // finalPhase reads this flag to choose between clamping every entry and changing only the used
    // ones.
    bool negative = false;
    for (const auto& entry : base.entries()) negative = negative || entry.count < 0;
    search.filterStockNegative[f] = negative;
    search.filterStockMade[f] = true;
  }
  search.stock = search.filterStock[f];
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!skipped(wanted[i].weaponSkill, filter) && need[i] > 0)
      search.skillNeeds.emplace_back(wanted[i].skill, need[i]);
  }
}

// Writes the solve key and its hash into search and reports whether that exact solve already
// failed. It has to run just before enterSkills and solveCounted with the same inputs, because
// solveCounted stores this key on failure. With search caches off the key is marked not ready, so
// nothing is stored.
bool RecursiveOperation::knownToFail(SkillFilter filter, const std::vector<std::int64_t>& need,
                                     const Solver::FreeSlots& slots, const std::vector<std::int64_t>* used) {
  auto& search = run();
  search.solveKeyReady = false;
  if (!job.searchCaches()) return false;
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
  // Entered indices and needs are never negative, so -1 marks where the pairs end and the slot
  // counts begin.
  key.add(-1);
  for (const auto& kind : slots) {
    for (std::size_t size = 1; size <= 3; ++size) key.add(kind[size]);
  }
  // These are the gemId and count pairs from finalPhase. They change the stock, so solves that
  // differ only here must not share a key.
  if (used) {
    for (const std::int64_t value : *used) key.add(value);
  }
  search.solveHash = key.hash();
  search.solveKeyReady = true;
  if (!search.failedSolves.find(key, search.solveHash)) return false;
  ++job.counters.solvesRemembered;
  return true;
}

// A failure is remembered only when knownToFail prepared the key for this solve. The stored value
// 0 is not read in this file.
bool RecursiveOperation::solveCounted(Solver& solver, const Solver::FreeSlots& slots) {
  auto& search = run();
  if (job.solveObserver) job.solveObserver(search.skillNeeds, search.stock, slots);
  ++job.counters.solverCalls;
  const bool solved = solver.solve();
  if (solved) {
    ++job.counters.solverSuccesses;
  } else if (search.solveKeyReady && !job.cancelled()) {
    // A cancelled solve fails without an answer.
    search.failedSolves.insert(search.solveKey, search.solveHash, 0);
  }
  return solved;
}

// Takes the empty-slot conditions off the cells: entries 0-3 from armour-type sizes 1-4 and
// entries 4-7 from weapon-type sizes 1-4. A negative size borrows from the next larger size of its
// kind, in rising order, so a shortfall can climb to size 4. The result is false when size 4 of
// either kind ends below 0. Example: weapon-type {0, 2, 1, 0} with 1 reserved at size 1 becomes
// {-1, 2, 1, 0}, then {0, 1, 1, 0}.
bool RecursiveOperation::reserveEmptySlots(std::array<std::int64_t, 9>& cells) const {
  const auto& empty = job.preparation.conditions.emptySlotsConditions;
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

// Counts the placed decorations per gemId, adds the weapon-phase ones when asked, and appends a
// copy of the build under the current buildIdCounter. The clear keeps an earlier result's gems out
// of this one.
void RecursiveOperation::recordBuild(const std::vector<DecorSlot>& placed, bool withPutInGems) {
  auto& build = job.preparation.build;
  build.gems.clear();
  for (const auto& slot : placed) build.gems[slot.decor->gemId] += 1;
  if (withPutInGems) {
    for (const auto& decor : build.putInGems) build.gems[decor.gemId] += 1;
  }
  GearBuild found = build.copy();
  found.id = job.buildIdCounter;
  job.foundBuilds.push_back(std::move(found));
  ++job.workerResultNum;
  n = kYielded;
  resultFlags = ResultFlags::of(true, false);
}

// Returns kFinal when the weapon-skill decorations fit or were already settled on this branch
// (findWeaponSet), and kGate when they cannot fit. On success putInGems and putInGemPools are
// filled, and the version bump makes finalPhase redo its index lookups.
int RecursiveOperation::weaponPhase(bool& foundHere) {
  auto& build = job.preparation.build;
  auto& search = run();
  // finalPhase reads slotsSv[1] without refreshing it, so this phase must run first.
  slotsSv = search.context.slotsSv();
  if (slotsSv[0] < requiredSv[0]) return kGate;
  if (build.findWeaponSet) return kFinal;

  const auto& need = search.context.needs();
  const double v = search.context.requiredSv(need)[0];
  if (v <= 0) {
    // Nothing to place: found with no decoration.
    build.putInGems.clear();
    search.putInGemPools.clear();
    ++search.putInGemsVersion;
  } else {
    const double talisman = build.gears[kTalisman] ? build.gears[kTalisman]->wpSkillSV : 0.0;
    const double weapon = build.gears[kWeapon] ? build.gears[kWeapon]->wpSkillSV : 0.0;
    // This is a cheap bound before any solve: the talisman and the weapon together must offer at
    // least the wanted value, and an absent one counts 0.
    if (v > talisman + weapon) return kGate;
    Solver::FreeSlots slots = weaponSlotsOnly(slotCells());
    if (knownToFail(SkillFilter::kWeaponSkills, need, slots, nullptr)) return kGate;
    enterSkills(need, SkillFilter::kWeaponSkills);
    const auto& p = job.preparation;
    Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                  &search.workspace, job.cancelFlag());
    if (!solveCounted(solver, slots)) return kGate;
    build.putInGems.clear();
    search.putInGemPools.clear();
    ++search.putInGemsVersion;
    for (const auto& slot : solver.placedDecors()) {
      build.putInGems.push_back(*slot.decor);
      // A negative gemId is a template the solver pooled, and its pool is kept so finalPhase can
      // charge a concrete decoration. Other decorations get an empty list, which keeps both
      // vectors index-aligned.
      const auto* pooled = slot.decor->gemId < 0 ? solver.pooledBy(slot.decor->gemId) : nullptr;
      search.putInGemPools.push_back(pooled ? *pooled : std::vector<const GemPrepareData*>{});
    }
  }
  foundHere = true;
  build.findWeaponSet = true;
  build.weaponSet[kTalisman] = build.gears[kTalisman] ? 1 : 0;
  build.weaponSet[kWeapon] = build.gears[kWeapon] ? 1 : 0;
  return kFinal;
}

// Lowers the other skills' needs by the weapon-phase decorations. With mendDoubleUse on, it also
// reserves their slots and stock copies. It then reserves the empty-slot conditions and solves.
// kGateAfterFinal marks every failure after the SV test.
int RecursiveOperation::finalPhase() {
  auto& build = job.preparation.build;
  auto& search = run();
  if (slotsSv[1] < requiredSv[1]) return kGate;

  // The weapon phase's decorations count for every skill they carry (their wanted indices are
  // looked up once per set of decorations).
  auto& need = search.need;
  search.context.needs(need);
  auto& wantedOf = search.putInGemWanted;
  // A wanted index below 0 is skipped below. A decoration whose skillId2 is 0 gets -1 for its
  // second skill.
  if (search.putInGemWantedVersion != search.putInGemsVersion) {
    wantedOf.clear();
    for (const auto& decor : build.putInGems) {
      wantedOf.push_back({search.context.wantedIndexOf(decor.skillId1),
                          decor.skillId2 == 0 ? -1 : search.context.wantedIndexOf(decor.skillId2)});
    }
    search.putInGemWantedVersion = search.putInGemsVersion;
  }
  for (std::size_t k = 0; k < build.putInGems.size(); ++k) {
    const auto& decor = build.putInGems[k];
    // A need can fall to 0 or below, and such a skill then drops out of the key and the solve.
    // Example: need 3 minus level 2 leaves 1.
    if (wantedOf[k][0] >= 0) need[static_cast<std::size_t>(wantedOf[k][0])] -= decor.skillLevel1;
    if (wantedOf[k][1] >= 0) need[static_cast<std::size_t>(wantedOf[k][1])] -= decor.skillLevel2;
  }

  auto cells = slotCells();
  const bool mend = job.mendDoubleUse();
  if (mend) {
    // Each weapon-phase decoration keeps its weapon-type slot: the smallest that takes it, as the
    // solver placed them.
    for (const auto& decor : build.putInGems) {
      // Sizes below 1 count as 1. Example: a size-2 decoration with no free size-2 cell but a free
      // size-3 cell takes the size-3 cell.
      std::size_t size = static_cast<std::size_t>(std::max<std::int64_t>(decor.gemSize, 1));
      while (size <= 3 && cells[size + 4] == 0) ++size;
      if (size > 3) return kGateAfterFinal;
      --cells[size + 4];
    }
  }
  if (!reserveEmptySlots(cells)) return kGateAfterFinal;

  // The copies the weapon phase used: a template's come off the decorations it pooled, in pool
  // order.
  auto& used = search.used;
  used.clear();
  // used is a flat list of gemId, count pairs, and an absent gemId reads 0.
  auto usedOf = [&](std::int64_t gemId) {
    for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
      if (used[i] == gemId) return used[i + 1];
    }
    return std::int64_t{0};
  };
  // Without mend or weapon-phase decorations, used stays empty and neither the key nor the stock
  // carries it.
  const bool takeUsed = mend && !build.putInGems.empty();
  if (takeUsed) {
    auto take = [&](const GemPrepareData& decor) {
      for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
        if (used[i] == decor.gemId) {
          ++used[i + 1];
          return;
        }
      }
      used.push_back(decor.gemId);
      used.push_back(1);
    };
    for (std::size_t k = 0; k < build.putInGems.size(); ++k) {
      const auto* pools = k < search.putInGemPools.size() ? &search.putInGemPools[k] : nullptr;
      if (!pools || pools->empty()) {
        take(build.putInGems[k]);
        continue;
      }
      // The first pooled decoration with allowance left after earlier charges is charged, or the
      // pool's first if none has any left. Example: in pool {A, B}, with A allowed 1 and already
      // used once, B is charged.
      const GemPrepareData* source = pools->front();
      for (const auto* pooled : *pools) {
        if (search.context.allowance(*pooled) - usedOf(pooled->gemId) > 0) {
          source = pooled;
          break;
        }
      }
      take(*source);
    }
  }
  Solver::FreeSlots slots = bothKinds(cells);
  if (knownToFail(SkillFilter::kOtherSkills, need, slots, takeUsed ? &used : nullptr)) return kGateAfterFinal;

  enterSkills(need, SkillFilter::kOtherSkills);
  if (takeUsed) {
    // ...and they come off the stock.
    const auto entries = search.stock.entries();
    // A negative base count means every entry is clamped, which also lifts unused negative counts
    // to 0. Example: count 2 with 3 used gives 0.
    if (search.filterStockNegative[static_cast<std::size_t>(SkillFilter::kOtherSkills)]) {
      for (auto& entry : entries) {
        entry.count = std::max<std::int64_t>(entry.count - usedOf(entry.decor->gemId), 0);
      }
    } else {
      // No count is below 0, so only the entries of used decorations change.
      for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
        const int index = search.stock.indexOf(used[i]);
        if (index < 0) continue;
        auto& entry = entries[static_cast<std::size_t>(index)];
        entry.count = std::max<std::int64_t>(entry.count - used[i + 1], 0);
      }
    }
  }

  const auto& p = job.preparation;
  Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                &search.workspace, job.cancelFlag());
  if (!solveCounted(solver, slots)) return kGateAfterFinal;
  recordBuild(solver.placedDecors(), true);
  return kYielded;
}

// Solves all skills in one pass over both slot kinds with the empty-slot conditions reserved,
// without any weapon-phase decorations. It refreshes slotsSv itself and tests both SV values.
int RecursiveOperation::reducedFinalPhase() {
  auto& build = job.preparation.build;
  auto& search = run();
  slotsSv = search.context.slotsSv();
  if (slotsSv[0] < requiredSv[0] || slotsSv[1] < requiredSv[1]) return kGate;
  search.context.needs(search.need);
  auto cells = slotCells();
  if (!reserveEmptySlots(cells)) return kGateAfterFinal;
  Solver::FreeSlots slots = bothKinds(cells);
  if (knownToFail(SkillFilter::kAllSkills, search.need, slots, nullptr)) return kGateAfterFinal;
  enterSkills(search.need, SkillFilter::kAllSkills);
  const auto& p = job.preparation;
  Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                &search.workspace, job.cancelFlag());
  if (!solveCounted(solver, slots)) return kGateAfterFinal;
  recordBuild(solver.placedDecors(), false);
  return kYielded;
}

// Returns -1 when the weapon-skill value exceeds the weapon's slotNumL1Sum plus slotNumL2Sum. It
// returns 1 when the weapon skills do not fit, whether known from the cache or solved, and 0 when
// they fit. An out-of-range part gives 1 with nothing changed. Each path after the swap restores
// the earlier gear and info.
int RecursiveOperation::isWeaponBad(const GearPtr& weapon) {
  auto& build = job.preparation.build;
  auto& search = run();
  const auto part = static_cast<std::size_t>(weapon->part);
  if (part >= kParts) return 1;
  const GearPtr before = build.gears[part];
  const SearchContext::GearInfo* beforeInfo = search.context.placed()[part];
  const auto& gears = job.preparation.gears;
  const bool isCurrent = gearIndex >= 0 && static_cast<std::size_t>(gearIndex) < gears.size() &&
                         gears[static_cast<std::size_t>(gearIndex)] == weapon;
  // The context points at this local only until putBack resets the part.
  SearchContext::GearInfo other;
  if (!isCurrent) other = search.context.infoOf(*weapon);
  build.gears[part] = weapon;
  search.context.setGear(part,
                         isCurrent ? &search.context.candidate(static_cast<std::size_t>(gearIndex)) : &other);
  auto putBack = [&] {
    build.gears[part] = before;
    search.context.setGear(part, beforeInfo);
  };

  search.context.needs(search.need);
  const double v = search.context.requiredSv(search.need)[0];
  if (v > static_cast<double>(weapon->slotNumL1Sum + weapon->slotNumL2Sum)) {
    putBack();
    return -1;
  }
  Solver::FreeSlots slots = weaponSlotsOnly(slotCells());
  if (knownToFail(SkillFilter::kWeaponSkills, search.need, slots, nullptr)) {
    putBack();
    return 1;
  }
  enterSkills(search.need, SkillFilter::kWeaponSkills);
  const auto& p = job.preparation;
  Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                &search.workspace, job.cancelFlag());
  const bool solved = solveCounted(solver, slots);
  putBack();
  return solved ? 0 : 1;
}
