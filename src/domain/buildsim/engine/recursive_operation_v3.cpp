/*
 * Variant 3 sends weapon candidates (part 6) through a weapon test before the slot test, and all
 * others straight to it; variantState runs only that test and hands every other state to
 * reducedState.
 */
#include "domain/buildsim/engine/recursive_operation_v3.h"

#include "domain/buildsim/engine/search_job_context.h"

int RecursiveOperationV3::candidateState() const {
  return currentGear->part == 6 ? kWeaponTest : kSlotTest;
}

bool RecursiveOperationV3::slotsAtLeast(const GearData& candidate, const GearData& g) const {
  return slotTotalsAtLeast(candidate, g);
}

RecursiveOperation::Step RecursiveOperationV3::variantState() {
  if (n != kWeaponTest) return reducedState();
  if (!job.weaponGating()) {
    n = kSlotTest;
    return Step::kContinue;
  }
  // The weapon test follows the candidate's load: currentGear is the list's entry at gearIndex.
  switch (isWeaponBad(job.preparation.gears[static_cast<std::size_t>(gearIndex)])) {
    // isWeaponBad gives 0 to go on to the slot test and 1 to pass over this candidate.
    case 0:
      n = kSlotTest;
      return Step::kContinue;
    case 1:
      n = kNext;
      return Step::kContinue;
    default:
      ++job.counters.cuts102;
      return Step::kUndefined;
  }
}
