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
  if (job.preparation.build.findWeaponSet) clearWeaponSetOf(part);
}

void RecursiveOperationV5::clearWeaponSetOf(std::size_t part) {
  auto& build = job.preparation.build;
  if (build.weaponSet[part] == 1) {
    build.putInGems.clear();
    auto& search = job.searchRun();
    search.putInGemPools.clear();
    ++search.putInGemsVersion;
    build.weaponSet.fill(0);
    build.findWeaponSet = false;
    weaponSetFoundHere = false;
  }
}

bool RecursiveOperationV5::walkCannotComplete(std::int64_t start) {
  auto& search = job.searchRun();
  if (!search.walkBound) {
    std::vector<std::int64_t> parts;
    parts.reserve(job.preparation.gears.size());
    for (const auto& gear : job.preparation.gears) parts.push_back(gear->part);
    search.walkBound.emplace(search.context, parts);
  }
  if (!search.walkBound->rulesOut(search.context, start, search.context.filledMask())) return false;
  ++job.counters.cutsBound;
  return true;
}

// The same states as RecursiveOperation::runStates with variantState above, written as jumps
// between labels; n is written wherever the level returns (and where a step reads it), so a
// stop leaves exactly the state the dispatch would have left.
void RecursiveOperationV5::runStates() {
  SearchJobContext& j = job;
  const auto& preparation = j.preparation;
  auto& build = j.preparation.build;
  const bool gating = j.weaponGating();
  const bool neverCut = j.neverCut();
  const SearchContext& context = j.searchRun().context;
  const auto endOfList = static_cast<std::int64_t>(preparation.gears.size());
  std::array<double, 2> r{};
  double c = 0.0;
  std::int64_t childDepth = 0;

  switch (n) {
    case kStart:
      goto start;
    case kAtLimit:
    case kWeaponPhase:
      goto weaponPhaseState;
    case kFinal:
      goto finalState;
    case kGate:
    case kGateAfterFinal:
      goto gate;
    case kWalk:
      goto walk;
    case 7:
    case kLoop:
      goto loop;
    case kNext:
      goto next;
    case kEndOfWalk:
      goto endOfWalk;
    case kWeaponStage:
      goto weaponStage;
    case kSlotTest:
      goto slotTest;
    case kInvalidTest:
      goto invalidTest;
    case kWeightTest:
      goto weightTest;
    case kPlace:
      goto placeState;
    case kTakeOut:
    case kTakeOutAfterChild:
      goto takeOutState;
    case kRunChild:
      goto runChildState;
    case kCallChild:
      goto callChild;
    case kChildCounted:
      goto childCounted;
    case kChildDone:
      goto childDone;
    default:
      // 4, 5, 22 and every number the variant does not define.
      goto finished;
  }

start:
  if (stoppedAtLimit()) return;
  // With the weapon-skill decorations settled above, nothing this level does changes what later
  // levels see, and no build can come out of it when its bound says so.
  if (build.findWeaponSet && !neverCut && walkCannotComplete(startIndex)) goto finished;
weaponPhaseState:
  n = weaponPhase(weaponSetFoundHere);
  if (n != kFinal) goto gate;
finalState:
  n = finalPhase();
  if (n == kYielded) return;
gate:
  // Without the weapon-skill decorations only the candidates that add weapon-skill value may be
  // walked.
  if (startIndex >= endIndex) goto finished;
  if (gating && preparation.firstArmorIndex != 0 && !build.findWeaponSet &&
      startIndex >= preparation.firstArmorIndex)
    goto finished;
walk:
  if (context.filledMask() == (1u << kParts) - 1) goto finished;
  gearIndex = weaponSetFoundHere && gating ? preparation.firstArmorIndex : startIndex;
  if (weaponSetFoundHere && !neverCut && walkCannotComplete(gearIndex)) goto finished;
loop:
  // Candidates of filled parts (or of no part) are passed over.
  if (gearIndex < endIndex) gearIndex = context.nextOpen(gearIndex);
  if (gearIndex >= endIndex) goto endOfWalk;
  currentGear = preparation.gears[static_cast<std::size_t>(gearIndex)].get();
weaponStage:
  if (build.findWeaponSet || !gating) goto slotTest;
  c = currentGear->wpSkillSV;
  // The list is sorted by weapon-skill value: no later candidate adds any.
  if (c <= 0) {
    ++j.counters.cuts102;
    goto finished;
  }
  if (!build.gears[5] == !build.gears[6]) c = currentGear->weaponComboBestSVSum;
  if (c >= requiredSv[0] - slotsSv[0]) goto placeState;
  ++j.counters.cuts102;
  goto finished;
slotTest:
  if (!neverCut && !slotTestAt(static_cast<std::size_t>(gearIndex))) {
    ++j.counters.cuts101;
    goto endOfWalk;
  }
invalidTest:
  if (!neverCut && invalidAny_ && markedInvalidAt(static_cast<std::size_t>(gearIndex))) {
    ++j.counters.cuts11;
    goto next;
  }
weightTest:
  if (!neverCut && weightInsufficientAt(*currentGear)) {
    ++j.counters.cuts12;
    goto endOfWalk;
  }
placeState:
  if (!placeCurrent(r)) goto takeOutState;
  // Its outcome may come from elsewhere: then the candidate comes out at once.
  if (j.runChildElsewhere(*this)) goto takeOutState;
  // Every level of a chain is of the job's one variant.
  operation = &childLevel();
  {
    auto* child = static_cast<RecursiveOperationV5*>(operation);
    child->weaponSetFoundHere = false;
    child->resetLevel(endOfList, r, gearIndex + 1);
  }
runChildState:
  if (!firstCallFlag && operation->resultFlags.finished) goto takeOutState;
callChild:
  operation->recursiveCall();
  childDepth = j.searchDepth--;
  if (operation->pauseState != OperationPauseState::Running) {
    j.snapshots.insert_or_assign(childDepth, RecursiveProgress(*operation, childDepth));
    n = kCallChild;
    pauseState = operation->pauseState;
    return;
  }
childCounted:
  buildSucceedFlag = buildSucceedFlag || operation->resultFlags.found;
childDone:
  firstCallFlag = false;
  goto runChildState;
takeOutState : {
  const std::size_t part = removeCurrent();
  if (build.findWeaponSet && build.weaponSet[part] == 1) clearWeaponSetOf(part);
}
  ++j.buildIdCounter;
  thisOperationFlag = thisOperationFlag || buildSucceedFlag;
next:
  ++gearIndex;
  goto loop;
endOfWalk:
  n = kLoopEnded;
  resultFlags = ResultFlags::of(thisOperationFlag, false);
  return;
finished:
  finish();
}
