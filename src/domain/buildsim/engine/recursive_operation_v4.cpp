/*
 * Variant 4 sends candidates with weapon-skill value through a value test before the slot test.
 * Without weapon gating the test is skipped; otherwise it refreshes the run's missing levels and
 * reads the weapon-side value still required.
 */
#include "domain/buildsim/engine/recursive_operation_v4.h"

#include "domain/buildsim/engine/search_job_context.h"

int RecursiveOperationV4::candidateState() const {
  return currentGear->wpSkillSV > 0 ? kWeaponValue : kSlotTest;
}

bool RecursiveOperationV4::slotsAtLeast(const GearData& candidate, const GearData& g) const {
  return slotTotalsAtLeast(candidate, g);
}

RecursiveOperation::Step RecursiveOperationV4::variantState() {
  if (n != kWeaponValue) return reducedState();
  if (!job.weaponGating()) {
    n = kSlotTest;
    return Step::kContinue;
  }
  auto& search = job.searchRun();
  search.context.needs(search.need);
  const double v = search.context.requiredSv(search.need)[0];
  const auto& build = job.preparation.build;
  if (v <= 0) {
    n = kSlotTest;
  } else if (build.gears[5] && build.gears[6]) {
    n = kNext;
  } else if (v <= 2 * currentGear->wpSkillSV) {
    n = kPlace;
  } else {
    return Step::kUndefined;
  }
  return Step::kContinue;
}
