/*
 * Supplies the third search variant's hooks: a weapon piece (part 6) goes through a weapon test
 * before the slot test, and that test can pass it, set kNext, or cut the branch.
 */
#include "buildsim/engine/recursive_operation_v3.h"

#include "buildsim/engine/search_job_context.h"

int RecursiveOperationV3::candidateState() const {
  return currentGear->part == 6 ? kWeaponTest : kSlotTest;
}

bool RecursiveOperationV3::slotsAtLeast(const GearData& candidate, const GearData& g) const {
  return slotTotalsAtLeast(candidate, g);
}

// With gating on, isWeaponBad returning 0 leads to the slot test and 1 sets kNext; any other
// result counts a cut and ends with kUndefined.
RecursiveOperation::Step RecursiveOperationV3::variantState() {
  if (n != kWeaponTest) return reducedState();
  if (!job.weaponGating()) {
    n = kSlotTest;
    return Step::kContinue;
  }
  switch (isWeaponBad(currentGear)) {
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
