#include "domain/buildsim/engine/recursive_operation_v5.h"

#include "domain/buildsim/engine/search_job_context.h"

void RecursiveOperationV5::reset(std::int64_t endIndex, std::array<double, 2> requiredSv,
                                 std::int64_t startIndex) {
  weaponSetFoundHere = false;
  RecursiveOperation::reset(endIndex, requiredSv, startIndex);
}

RecursiveOperation::Step RecursiveOperationV5::variantState() {
  const auto& preparation = job.preparation;
  const auto& build = preparation.build;
  switch (n) {
    case kWeaponPhase:
      n = weaponPhase(weaponSetFoundHere);
      return Step::kContinue;
    case kFinal:
      n = finalPhase();
      return n == kYielded ? Step::kReturn : Step::kContinue;
    case kGate:
    case kGateAfterFinal:
      // Without the weapon-skill decorations only the candidates that add weapon-skill value may
      // be walked.
      if (startIndex >= endIndex) return Step::kUndefined;
      if (!job.weaponGating() || preparation.firstArmorIndex == 0 || build.findWeaponSet ||
          startIndex < preparation.firstArmorIndex) {
        n = kWalk;
        return Step::kContinue;
      }
      return Step::kUndefined;
    case kWalk:
      if (!build.hasEmptyGear()) return Step::kUndefined;
      gearIndex = weaponSetFoundHere && job.weaponGating() ? preparation.firstArmorIndex : startIndex;
      n = 7;
      return Step::kContinue;
    case kWeaponStage: {
      if (build.findWeaponSet || !job.weaponGating()) {
        n = kSlotTest;
        return Step::kContinue;
      }
      double c = currentGear->wpSkillSV;
      // The list is sorted by weapon-skill value: no later candidate adds any.
      if (c <= 0) {
        ++job.counters.cuts102;
        return Step::kUndefined;
      }
      const bool oneOfTwoEmpty = !build.gears[5] != !build.gears[6];
      if (!oneOfTwoEmpty) c = currentGear->weaponComboBestSVSum;
      if (c >= requiredSv[0] - slotsSv[0]) {
        n = kPlace;
        return Step::kContinue;
      }
      ++job.counters.cuts102;
      return Step::kUndefined;
    }
    default:
      return Step::kUndefined;
  }
}

void RecursiveOperationV5::onTakenOut(std::size_t part) {
  auto& build = job.preparation.build;
  if (build.findWeaponSet && build.weaponSet[part] == 1) {
    build.putInGems.clear();
    auto& search = job.searchRun();
    search.putInGemPools.clear();
    ++search.putInGemsVersion;
    build.weaponSet.fill(0);
    build.findWeaponSet = false;
    weaponSetFoundHere = false;
  }
}
