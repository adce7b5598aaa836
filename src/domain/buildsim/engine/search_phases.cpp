// The decoration phases of a search level: the weapon phase settles the weapon-skill decorations
// in the weapon-type slots once per branch; the final phase places the decorations of the other
// skills in the slots left and, when it succeeds, records the build.
#include <algorithm>

#include "domain/buildsim/engine/recursive_operation.h"
#include "domain/buildsim/engine/search_job_context.h"

namespace {

// Indices into build.gears and build.weaponSet of the two gears whose wpSkillSV the weapon phase
// adds up.
constexpr std::size_t kTalisman = 5;
constexpr std::size_t kWeapon = 6;

// Cells 5 to 8 hold the free weapon-type slots of sizes 1 to 4 and become kind 0. Kind 1 stays all
// zero, so the solver can place only in weapon-type slots.
Solver::FreeSlots weaponSlotsOnly(const std::array<std::int64_t, 9>& cells) {
  return {{{0, cells[5], cells[6], cells[7], cells[8]}, {0, 0, 0, 0, 0}}};
}

// Cells 1 to 4 become kind 1, sizes 1 to 4. Index 0 of each kind is never used.
Solver::FreeSlots bothKinds(const std::array<std::int64_t, 9>& cells) {
  return {{{0, cells[5], cells[6], cells[7], cells[8]}, {0, cells[1], cells[2], cells[3], cells[4]}}};
}

}  // namespace

// Rebuilds build.gems as copy counts per gemId and stores a copy of the build in job.foundBuilds,
// along with its gears in job.recordedGears.
void RecursiveOperation::recordBuild(const std::vector<DecorSlot>& placed, bool withPutInGems) {
  auto& build = job.preparation.build;
  // Cleared so that counts from an earlier recorded build do not add up with this one.
  build.gems.clear();
  for (const auto& slot : placed) build.gems[slot.decor->gemId] += 1;
  if (withPutInGems) {
    for (const auto& decor : build.putInGems) build.gems[decor.gemId] += 1;
  }
  // A copy is stored because the search goes on reusing the working build.
  GearBuild found = build.copy();
  found.id = job.buildIdCounter;
  job.recordedGears.push_back(build.gears);
  job.foundBuilds.push_back(std::move(found));
  ++job.workerResultNum;
  n = kYielded;
  resultFlags = ResultFlags::of(true, false);
}

// Returns kGate to prune the branch and kFinal to go on. foundHere turns true only on the call
// that settles the weapon set.
int RecursiveOperation::weaponPhase(bool& foundHere) {
  auto& build = job.preparation.build;
  auto& search = run();
  slotsSv = search.context.slotsSv();
  if (slotsSv[0] < requiredSv[0]) return kGate;
  // The weapon set was settled higher in this branch, so its decorations stand.
  if (build.findWeaponSet) return kFinal;

  const auto& need = search.context.needs();
  const double v = search.context.requiredSv(need)[0];
  // No weapon-skill level is missing, so the branch counts as found with no weapon decoration.
  if (v <= 0) {
    // Nothing to place: found with no decoration.
    build.putInGems.clear();
    search.putInGemPools.clear();
    // Bumping the version makes finalPhase rebuild what it caches from putInGems.
    ++search.putInGemsVersion;
  } else {
    const double talisman = build.gears[kTalisman] ? build.gears[kTalisman]->wpSkillSV : 0.0;
    const double weapon = build.gears[kWeapon] ? build.gears[kWeapon]->wpSkillSV : 0.0;
    // The two gears' wpSkillSV bound what can be reached. With talisman 2, weapon 3 and v 6, the
    // branch is pruned before any solve.
    if (v > talisman + weapon) return kGate;
    Solver::FreeSlots slots = weaponSlotsOnly(slotCells());
    // A remembered failure for the same needs and slots skips the solve.
    if (job.knownToFail(SkillFilter::kWeaponSkills, need, slots, nullptr)) return kGate;
    job.enterSkills(need, SkillFilter::kWeaponSkills);
    const auto& p = job.preparation;
    Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                  &search.workspace, job.cancelFlag());
    if (!job.solveCounted(solver, slots)) return kGate;
    build.putInGems.clear();
    search.putInGemPools.clear();
    ++search.putInGemsVersion;
    for (const auto& slot : solver.placedDecors()) {
      build.putInGems.push_back(*slot.decor);
      // A negative gemId marks a template, whose pooled decorations are kept. putInGemPools stays
      // index for index with putInGems, as usedCopies reads it.
      const auto* pooled = slot.decor->gemId < 0 ? solver.pooledBy(slot.decor->gemId) : nullptr;
      search.putInGemPools.push_back(pooled ? *pooled : std::vector<const GemPrepareData*>{});
    }
  }
  foundHere = true;
  build.findWeaponSet = true;
  // Marks which of the two gears the settled weapon set was found with.
  build.weaponSet[kTalisman] = build.gears[kTalisman] ? 1 : 0;
  build.weaponSet[kWeapon] = build.gears[kWeapon] ? 1 : 0;
  return kFinal;
}

// Fills used with flat pairs (gemId, count).
void RecursiveOperation::usedCopies(std::vector<std::int64_t>& used) {
  // The copies the weapon phase used: a template's come off the decorations it pooled, in pool
  // order.
  const auto& build = job.preparation.build;
  auto& search = run();
  used.clear();
  // Linear scan over the pairs. An absent gemId counts 0.
  auto usedOf = [&](std::int64_t gemId) {
    for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
      if (used[i] == gemId) return used[i + 1];
    }
    return std::int64_t{0};
  };
  // Adds one to the pair of decor's gemId, or appends a new pair with count 1.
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
    // A decoration with no pool counts as itself.
    if (!pools || pools->empty()) {
      take(build.putInGems[k]);
      continue;
    }
    // If no pooled decoration has allowance left, the first one is charged anyway. With pool [A,
    // B] and an allowance of 1 for A, the first template takes A and the second takes B.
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

// Returns kGate, kGateAfterFinal when the solve is ruled out or fails, and kYielded after
// recording a build.
int RecursiveOperation::finalPhase() {
  auto& build = job.preparation.build;
  auto& search = run();
  if (slotsSv[1] < requiredSv[1]) return kGate;

  // The weapon phase's decorations count for every skill they carry. Their wanted indices and the
  // copies they use depend only on the decorations: both are worked out once per set of them.
  auto& need = search.need;
  auto& wantedOf = search.putInGemWanted;
  if (search.putInGemWantedVersion != search.putInGemsVersion) {
    wantedOf.clear();
    auto& levels = search.putInGemLevels;
    levels.assign(search.context.wanted().size(), 0);
    search.putInGemSizes.clear();
    for (const auto& decor : build.putInGems) {
      // A skillId2 of 0 means there is no second skill. It gets -1, as does any skill that is not
      // wanted.
      wantedOf.push_back({search.context.wantedIndexOf(decor.skillId1),
                          decor.skillId2 == 0 ? -1 : search.context.wantedIndexOf(decor.skillId2)});
      if (wantedOf.back()[0] >= 0) levels[static_cast<std::size_t>(wantedOf.back()[0])] += decor.skillLevel1;
      if (wantedOf.back()[1] >= 0) levels[static_cast<std::size_t>(wantedOf.back()[1])] += decor.skillLevel2;
      // A size of 0 or below is treated as 1.
      search.putInGemSizes.push_back(std::max<std::int64_t>(decor.gemSize, 1));
    }
    usedCopies(search.used.list);
    // The id of the used list goes into the knownToFail lookup below.
    search.used.id = search.usedIdOf(search.used.list);
    search.putInGemWantedVersion = search.putInGemsVersion;
  }
  // Nearly every final phase of a long search ends here: the slot count rules the solve out even
  // with every slot of the build free, before anything is copied for it.
  const std::int64_t* usedLevels = build.putInGems.empty() ? nullptr : search.putInGemLevels.data();
  if (job.searchCaches() && search.context.reservationsOnlyTake() &&
      job.boundOf(SkillFilter::kOtherSkills)
          .quicklyRulesOutInCells(search.context.needs(), usedLevels, search.context.cells())) {
    ++job.counters.solvesRuledOut;
    return kGateAfterFinal;
  }
  // After the subtraction a need can be 0 or negative, meaning the weapon decorations already
  // cover that skill.
  search.context.needs(need);
  if (!build.putInGems.empty()) {
    const std::int64_t* levels = search.putInGemLevels.data();
    for (std::size_t i = 0; i < need.size(); ++i) need[i] -= levels[i];
  }

  auto cells = slotCells();
  const bool mend = job.mendDoubleUse();
  if (mend) {
    // Each weapon-phase decoration keeps its weapon-type slot: the smallest that takes it, as the
    // solver placed them.
    for (const std::int64_t smallest : search.putInGemSizes) {
      auto size = static_cast<std::size_t>(smallest);
      while (size <= 3 && cells[size + 4] == 0) ++size;
      // No weapon-type slot is left for this decoration, so the build cannot hold it.
      if (size > 3) return kGateAfterFinal;
      --cells[size + 4];
    }
  }
  // Reservation runs only when something is reserved and can rule the slots out.
  if (search.context.anyReserved() && !job.reserveEmptySlots(cells)) return kGateAfterFinal;

  const auto& used = search.used.list;
  auto usedOf = [&](std::int64_t gemId) {
    for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
      if (used[i] == gemId) return used[i + 1];
    }
    return std::int64_t{0};
  };
  // Used copies are taken off the stock only when the weapon decorations were given slots above.
  const bool takeUsed = mend && !build.putInGems.empty();
  Solver::FreeSlots slots = bothKinds(cells);
  if (job.knownToFail(SkillFilter::kOtherSkills, need, slots, takeUsed ? &search.used : nullptr))
    return kGateAfterFinal;

  job.enterSkills(need, SkillFilter::kOtherSkills);
  if (takeUsed) {
    // ...and they come off the stock.
    const auto entries = search.stock.entries();
    // When stock counts can be negative, every entry is clamped at 0, not only the entries of used
    // decorations.
    if (search.filterStockNegative[static_cast<std::size_t>(SkillFilter::kOtherSkills)]) {
      for (auto& entry : entries) {
        entry.count = std::max<std::int64_t>(entry.count - usedOf(entry.decor->gemId), 0);
      }
    } else {
      // No count is below 0, so only the entries of used decorations change.
      for (std::size_t i = 0; i + 1 < used.size(); i += 2) {
        // A used decoration missing from the stock has nothing to take off.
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
  if (!job.solveCounted(solver, slots)) return kGateAfterFinal;
  // The weapon-phase decorations are counted into build.gems as well.
  recordBuild(solver.placedDecors(), true);
  return kYielded;
}

// Searches all skills in one solve, with no weapon phase. It checks both slot values and always
// runs reservation.
int RecursiveOperation::reducedFinalPhase() {
  auto& search = run();
  slotsSv = search.context.slotsSv();
  if (slotsSv[0] < requiredSv[0] || slotsSv[1] < requiredSv[1]) return kGate;
  search.context.needs(search.need);
  auto cells = slotCells();
  if (!job.reserveEmptySlots(cells)) return kGateAfterFinal;
  Solver::FreeSlots slots = bothKinds(cells);
  if (job.knownToFail(SkillFilter::kAllSkills, search.need, slots, nullptr)) return kGateAfterFinal;
  job.enterSkills(search.need, SkillFilter::kAllSkills);
  const auto& p = job.preparation;
  Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                &search.workspace, job.cancelFlag());
  if (!job.solveCounted(solver, slots)) return kGateAfterFinal;
  // No weapon-phase decorations belong to this build.
  recordBuild(solver.placedDecors(), false);
  return kYielded;
}

// Returns 1 for a part out of range, -1 when the weapon's slot sums cannot reach the weapon-skill
// value, 1 when the solve is known to fail or fails, and 0 when it succeeds. Every path after the
// swap restores the old gear first.
int RecursiveOperation::isWeaponBad(const GearPtr& weapon) {
  auto& build = job.preparation.build;
  auto& search = run();
  const auto part = static_cast<std::size_t>(weapon->part);
  if (part >= kParts) return 1;
  const GearPtr before = build.gears[part];
  const SearchContext::GearInfo* beforeInfo = search.context.placed()[part];
  const auto& gears = job.preparation.gears;
  // The weapon at gearIndex reuses its precomputed candidate info. Any other weapon has its info
  // built into a local, which putBack replaces before that local goes out of scope.
  const bool isCurrent = gearIndex >= 0 && static_cast<std::size_t>(gearIndex) < gears.size() &&
                         gears[static_cast<std::size_t>(gearIndex)] == weapon;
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
  // The weapon's two slot sums are compared with the value still required.
  if (v > static_cast<double>(weapon->slotNumL1Sum + weapon->slotNumL2Sum)) {
    putBack();
    return -1;
  }
  Solver::FreeSlots slots = weaponSlotsOnly(slotCells());
  if (job.knownToFail(SkillFilter::kWeaponSkills, search.need, slots, nullptr)) {
    putBack();
    return 1;
  }
  job.enterSkills(search.need, SkillFilter::kWeaponSkills);
  const auto& p = job.preparation;
  Solver solver(search.skillNeeds, search.stock, slots, *p.cachedUniqueDecors, *p.cachedNormalDecors,
                &search.workspace, job.cancelFlag());
  const bool solved = job.solveCounted(solver, slots);
  // Restored before returning, so the context is unchanged whatever the result.
  putBack();
  return solved ? 0 : 1;
}
