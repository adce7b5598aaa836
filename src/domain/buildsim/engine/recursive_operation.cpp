/*
 * Drives one level of the resumable gear search. `recursiveCall` counts the level and checks for
 * cancel, time slice and pause before `runStates` steps through numbered states: load a candidate,
 * prune it with the slot, dominance and weight tests, place it, run the child through `runChild`,
 * take it out, and move on. States the variants do not share go to `variantState`. When a child
 * stops, its snapshot is filed in `job.snapshots` under its depth and the stop passes up the
 * chain. Dominance rows are cached per search and the slot test's build values per walk; the
 * string forms at the top serve snapshot logging.
 */
#include "domain/buildsim/engine/recursive_operation.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "base/buildsim/records/text_form.h"
#include "domain/buildsim/engine/search_job_context.h"

namespace {

// Spells a flag the way the string forms below write it.
std::string flag(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string toString(OperationPauseState state) {
  switch (state) {
    case OperationPauseState::Running:
      return "OperationPauseState.Running";
    case OperationPauseState::Paused:
      return "OperationPauseState.Paused";
    case OperationPauseState::TimerFired:
      return "OperationPauseState.TimerFired";
    case OperationPauseState::ReachLimit:
      return "OperationPauseState.ReachLimit";
    case OperationPauseState::Cancelled:
      return "OperationPauseState.Cancelled";
  }
  // A value outside the five named states reads as Running.
  return "OperationPauseState.Running";
}

std::string ResultFlags::toString() const {
  if (!present) return "[]";
  std::string out = "[";
  out += flag(found);
  out += ", ";
  out += flag(finished);
  out += "]";
  return out;
}

// Copies the fields `restore` reads back. pauseState, invalidGears and the child pointer are not
// kept, so a restored level has them as `reset` leaves them.
RecursiveProgress::RecursiveProgress(const RecursiveOperation& op, std::int64_t depth)
    : startIndex(op.startIndex),
      endIndex(op.endIndex),
      requiredSv(op.requiredSv),
      n(op.n),
      buildSucceedFlag(op.buildSucceedFlag),
      gearIndex(op.gearIndex),
      currentGear(op.currentGear),
      slotsSv(op.slotsSv),
      firstCallFlag(op.firstCallFlag),
      thisOperationFlag(op.thisOperationFlag),
      resultFlags(op.resultFlags),
      depth(depth) {}

std::string RecursiveProgress::toString() const {
  return "depth: " + std::to_string(depth) + " - " + std::to_string(n) + " - " + std::to_string(startIndex) +
         " - " + std::to_string(endIndex) + " - " + resultFlags.toString() + " - " + flag(firstCallFlag) +
         " - " + flag(thisOperationFlag) + " - " + text_form::list(slotsSv) + " - " +
         std::to_string(gearIndex) + " ";
}

// The qualified call runs the base `reset`, which only does `resetLevel`. A variant's own fields
// are not touched here.
RecursiveOperation::RecursiveOperation(SearchJobContext& job, std::int64_t depth, std::int64_t endIndex,
                                       std::array<double, 2> requiredSv, std::int64_t startIndex)
    : job(job), depth_(depth) {
  RecursiveOperation::reset(endIndex, requiredSv, startIndex);
}

void RecursiveOperation::reset(std::int64_t endIndex, std::array<double, 2> requiredSv,
                               std::int64_t startIndex) {
  resetLevel(endIndex, requiredSv, startIndex);
}

// `reset` goes first, and it is virtual, so every field a snapshot does not keep returns to a new
// level's value before the snapshot's fields are written over it.
void RecursiveOperation::restore(const RecursiveProgress& progress) {
  reset(progress.endIndex, progress.requiredSv, progress.startIndex);
  n = progress.n;
  gearIndex = progress.gearIndex;
  currentGear = progress.currentGear;
  slotsSv = progress.slotsSv;
  buildSucceedFlag = progress.buildSucceedFlag;
  firstCallFlag = progress.firstCallFlag;
  thisOperationFlag = progress.thisOperationFlag;
  resultFlags = progress.resultFlags;
}

// The depth is raised before any test, even when the level stops at once. The parent's `runChild`
// lowers it again after this call returns, so the count stays balanced on every path.
void RecursiveOperation::recursiveCall() {
  ++job.searchDepth;
  ++job.counters.levelEntries;
  assert(job.searchDepth <= kMaxDepth);
  if (job.cancelled()) {
    pauseState = OperationPauseState::Cancelled;
    return;
  }
  // Cancel is tested first, so a cancelled job reports Cancelled even when its slice has also run
  // out. A syncTime of 0 turns the clock test off.
  if (job.syncTime != 0 && job.slicesByClock() && job.clock().elapsedMs() >= job.syncTime) {
    pauseState = OperationPauseState::TimerFired;
    return;
  }
  if (job.pauseRequested) {
    pauseState = OperationPauseState::Paused;
    return;
  }
  runStates();
}

bool RecursiveOperation::loadCandidate() {
  // Candidates of filled parts (or of no part) are passed over.
  if (gearIndex < endIndex) gearIndex = run().context.nextOpen(gearIndex);
  // On false, n is already kEndOfWalk, so the caller's next loop turn closes the walk.
  if (gearIndex >= endIndex) {
    n = kEndOfWalk;
    return false;
  }
  currentGear = job.preparation.gears[static_cast<std::size_t>(gearIndex)].get();
  return true;
}

// Each case sets the next state and breaks, and the loop goes on until a case returns. kAtLimit
// differs from kStart only in skipping the limit test, so a level resumed after a stop at the
// limit does not stop there again.
void RecursiveOperation::runStates() {
  for (;;) {
    switch (n) {
      case kStart:
        if (stoppedAtLimit()) return;
        n = firstSearchState();
        break;
      case kAtLimit:
        n = firstSearchState();
        break;
      case kYielded:
      case 5:
      case kLoopEnded:
        finish();
        return;
      case 7:
      case kLoop:
        if (loadCandidate()) n = candidateState();
        break;
      case kNext:
        ++gearIndex;
        n = kLoop;
        break;
      // The level returns with finished still false. Its parent then calls it once more, and
      // kLoopEnded runs `finish`.
      case kEndOfWalk:
        n = kLoopEnded;
        resultFlags = ResultFlags::of(thisOperationFlag, false);
        return;
      // A failing slot test ends the walk, while a failing dominance test below skips just this
      // candidate. With neverCut every test passes.
      case kSlotTest:
        if (job.neverCut() || isSufficientSlotSkillSv(*currentGear)) {
          n = kInvalidTest;
        } else {
          ++job.counters.cuts101;
          n = kEndOfWalk;
        }
        break;
      case kInvalidTest:
        if (!job.neverCut() && isMarkedInvalid(*currentGear)) {
          ++job.counters.cuts11;
          n = kNext;
        } else {
          n = kWeightTest;
        }
        break;
      case kWeightTest:
        if (!job.neverCut() && isSkillWeightInsufficient(*currentGear, requiredSv[1], slotsSv[1])) {
          ++job.counters.cuts12;
          n = kEndOfWalk;
        } else {
          n = kPlace;
        }
        break;
      case kPlace:
        place();
        break;
      case kTakeOut:
      case kTakeOutAfterChild:
        takeOut();
        n = kNext;
        break;
      case kRunChild:
      case kCallChild:
      case kChildCounted:
      case kChildDone:
        if (runChild()) return;
        break;
      default:
        switch (variantState()) {
          case Step::kContinue:
            break;
          case Step::kReturn:
            return;
          case Step::kUndefined:
            finish();
            return;
        }
    }
  }
}

// A child is called again until its flags say finished. The first call is always made, because
// firstCallFlag keeps flags left over from the child's previous use from counting.
bool RecursiveOperation::runChild() {
  for (;;) {
    switch (n) {
      case kRunChild:
        if (!firstCallFlag && operation->resultFlags.finished) {
          n = kTakeOutAfterChild;
          return false;
        }
        n = kCallChild;
        break;
      case kCallChild: {
        operation->recursiveCall();
        // The post-decrement yields the child's depth, which the child's own `recursiveCall`
        // raised.
        const std::int64_t childDepth = job.searchDepth--;
        n = kChildCounted;
        if (operation->pauseState != OperationPauseState::Running) {
          // This replaces any older snapshot at that depth. n goes back to kCallChild so that a
          // resumed level calls the child again, and the child then goes on from its own restored
          // state.
          job.snapshots.insert_or_assign(childDepth, RecursiveProgress(*operation, childDepth));
          n = kCallChild;
          pauseState = operation->pauseState;
          return true;
        }
        break;
      }
      case kChildCounted:
        buildSucceedFlag = buildSucceedFlag || operation->resultFlags.found;
        n = kChildDone;
        break;
      case kChildDone:
        firstCallFlag = false;
        n = kRunChild;
        break;
      default:
        return false;
    }
  }
}

// Only empty parts that have a row count, and k must be 0 to 4. For k below 4 the next column is
// subtracted: a row with 5 at k=2 and 3 at k=3 adds 2 for k=2. For k=4 the column is taken as it
// is.
template <class Row>
double RecursiveOperation::calcOriginalValue(const std::array<GearPtr, kParts>& gears,
                                             const std::vector<Row>& table, int k) {
  double sum = 0.0;
  for (std::size_t p = 0; p < kParts; ++p) {
    // A rating not yet filled has fewer rows: the missing ones count as 0.
    if (gears[p] || p >= table.size()) continue;
    const auto& row = table[p];
    sum += static_cast<double>(row[static_cast<std::size_t>(k)]) -
           (k < 4 ? static_cast<double>(row[static_cast<std::size_t>(k + 1)]) : 0.0);
  }
  return sum;
}

// The template is defined in this file, so the integer and real table forms are instantiated here.
template double RecursiveOperation::calcOriginalValue(const std::array<GearPtr, kParts>&,
                                                      const std::vector<std::array<std::int64_t, 5>>&, int);
template double RecursiveOperation::calcOriginalValue(const std::array<GearPtr, kParts>&,
                                                      const std::vector<std::array<double, 5>>&, int);

const std::array<std::int64_t, 9>& RecursiveOperation::slotCells() {
  return run().context.cells();
}

void RecursiveOperation::prepareSlotShared() {
  auto& search = run();
  const auto& need = search.context.needs();
  const auto& cells = slotCells();
  auto& fresh = slotShared_;
  slotSharedReady_ = true;
  const auto& empty = search.context.reservedSlots();
  fresh.emptyCount = 0;
  const unsigned filled = search.context.filledMask();
  // Keeps one bit per part without a gear. A filled mask of 0b0000101 gives 0b1111010 and the
  // empty parts 1, 3, 4, 5 and 6, so emptyCount is 5.
  fresh.emptyMask = ~filled & ((1u << kParts) - 1);
  for (std::size_t p = 0; p < kParts; ++p) {
    if (filled >> p & 1u) continue;
    fresh.emptyParts[fresh.emptyCount++] = p;
  }
  // Each size k from 1 to 4 adds two of the nine cells (k and k+4) and subtracts the reserved
  // slots at k-1 and k+3. Index 0 stays 0.
  for (int k = 1; k <= 4; ++k) {
    fresh.free[static_cast<std::size_t>(k)] =
        cells[static_cast<std::size_t>(k)] + cells[static_cast<std::size_t>(k + 4)] -
        empty[static_cast<std::size_t>(k - 1)] - empty[static_cast<std::size_t>(k + 3)];
    fresh.freeReal[static_cast<std::size_t>(k)] =
        static_cast<double>(fresh.free[static_cast<std::size_t>(k)]);
  }
  std::array<double, 5> req{};
  const auto& wanted = search.context.wanted();
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!wanted[i].unique) continue;
    const std::int64_t size = wanted[i].unique->gemSize;
    // A size outside 1-4 names no slot cell.
    if (size < 1 || size > 4) continue;
    // The missing levels of each unique-decoration skill, weighted by its sv, add up under that
    // decoration's size.
    req[static_cast<std::size_t>(size)] += static_cast<double>(need[i]) * wanted[i].sv;
  }
  fresh.required = req;
}

bool RecursiveOperation::isSufficientSlotSkillSv(const GearData& candidate) {
  // Every candidate of a walk asks; what depends only on the build is worked out once per walk.
  if (!slotSharedReady_) prepareSlotShared();
  const auto& gears = job.preparation.gears;
  // The candidate counts as the loaded one only when it is the very list entry at gearIndex,
  // compared by address. Any other candidate is rated afresh over the empty parts.
  const bool isCurrent = gearIndex >= 0 && static_cast<std::size_t>(gearIndex) < gears.size() &&
                         gears[static_cast<std::size_t>(gearIndex)].get() == &candidate;
  if (isCurrent) return slotTestAt(static_cast<std::size_t>(gearIndex));
  return slotCascadeHolds(slotShared_,
                          SearchRun::sumRatings(candidate, slotShared_.emptyParts, slotShared_.emptyCount));
}

bool RecursiveOperation::isMarkedInvalid(const GearData& candidate) {
  const auto part = static_cast<std::size_t>(candidate.part);
  // A part outside the seven positions has no invalid list and is never marked.
  if (part >= kParts) return false;
  const auto& gears = job.preparation.gears;
  const bool isCurrent = gearIndex >= 0 && static_cast<std::size_t>(gearIndex) < gears.size() &&
                         gears[static_cast<std::size_t>(gearIndex)].get() == &candidate;
  if (!isCurrent) {
    // A candidate that is not the loaded one gets the full test, skill maps included, against each
    // noted gear of its part.
    for (std::int64_t index : invalidGears[part]) {
      if (isGearBeReplaced(candidate, *gears[static_cast<std::size_t>(index)])) return true;
    }
    return false;
  }
  const auto& list = invalidGears[part];
  if (list.empty()) return false;
  const std::uint64_t* row = dominatorRow(static_cast<std::size_t>(gearIndex));
  for (const std::int64_t g : list) {
    // Bit g of the row is set when candidate g is at least as good as the loaded one. A noted
    // index outside the list is ignored.
    if (g >= 0 && static_cast<std::size_t>(g) < gears.size() && (row[g / 64] >> (g % 64) & 1u)) return true;
  }
  return false;
}

const std::uint64_t* RecursiveOperation::dominatorRow(std::size_t index) {
  // Whether one candidate dominates another depends only on the two: a candidate's row is worked
  // out once per search, when it is first asked.
  auto& search = run();
  const auto& gears = job.preparation.gears;
  const std::size_t count = gears.size();
  // Rows are cleared only when the list's size differs from the ready flags'; otherwise they carry
  // over. With 130 candidates a row has 3 words, and candidate 70 is bit 6 of word 1.
  if (search.dominatorRowReady.size() != count) {
    search.dominatorWords = (count + 63) / 64;
    search.dominators.assign(count * search.dominatorWords, 0);
    search.dominatorRowReady.assign(count, 0);
  }
  std::uint64_t* row = search.dominators.data() + index * search.dominatorWords;
  if (!search.dominatorRowReady[index]) {
    search.dominatorRowReady[index] = 1;
    const std::int64_t part = gears[index]->part;
    // Only candidates of the same part are compared. Every test is `>=`, so a candidate's own bit
    // is always set, and a candidate noted in invalidGears is skipped when it comes up again.
    for (std::size_t g = 0; g < count; ++g) {
      if (gears[g]->part == part &&
          dominatedBy(static_cast<std::int64_t>(index), static_cast<std::int64_t>(g)))
        row[g / 64] |= std::uint64_t{1} << (g % 64);
    }
  }
  return row;
}

bool RecursiveOperation::slotsAtLeast(const GearData& candidate, const GearData& g) const {
  return g.slotNumL1[0] >= candidate.slotNumL1[0] && g.slotNumL2[0] >= candidate.slotNumL2[0] &&
         g.slotNumL1[1] >= candidate.slotNumL1[1] && g.slotNumL2[1] >= candidate.slotNumL2[1];
}

bool RecursiveOperation::isGearBeReplaced(const GearData& candidate, const GearData& g) const {
  // g must share the part, match or beat both slot counts, and match or beat each of the three
  // slot levels.
  if (!slotsAtLeast(candidate, g) || g.part != candidate.part) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (g.slotLevel[i] < candidate.slotLevel[i]) return false;
  }
  // Only skills with a condition are compared, and a skill a gear lacks counts as level 0.
  for (const auto& [skillId, condition] : job.preparation.skillConditions) {
    const auto mine = candidate.skills.find(skillId);
    const auto theirs = g.skills.find(skillId);
    const std::int64_t candidateLevel = mine == candidate.skills.end() ? 0 : mine->second;
    const std::int64_t gLevel = theirs == g.skills.end() ? 0 : theirs->second;
    if (gLevel < candidateLevel) return false;
  }
  return true;
}

// isGearBeReplaced for two candidates of the list, reading their wanted levels off the flat
// tables instead of their skill maps.
bool RecursiveOperation::dominatedBy(std::int64_t candidateIndex, std::int64_t gIndex) const {
  const auto& gears = job.preparation.gears;
  const GearData& candidate = *gears[static_cast<std::size_t>(candidateIndex)];
  const GearData& g = *gears[static_cast<std::size_t>(gIndex)];
  if (!slotsAtLeast(candidate, g) || g.part != candidate.part) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (g.slotLevel[i] < candidate.slotLevel[i]) return false;
  }
  const auto& context = job.searchRun().context;
  const auto& mine = context.candidate(static_cast<std::size_t>(candidateIndex)).levels;
  const auto& theirs = context.candidate(static_cast<std::size_t>(gIndex)).levels;
  // theirs is read at each index of mine, so both level lists have one entry per wanted skill in
  // the same order.
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (theirs[i] < mine[i]) return false;
  }
  return true;
}

bool RecursiveOperation::isSkillWeightInsufficient(const GearData& candidate, double requiredOther,
                                                   double slotsOther) const {
  int empty = 0;
  // Only positions 0 to 5 are counted. With amSkillSV 3, two empty positions, 10 required and 3
  // from slots, 6 < 7 holds and the walk ends.
  for (std::size_t p = 0; p < 6; ++p) {
    if (!job.preparation.build.gears[p]) ++empty;
  }
  return candidate.amSkillSV * empty < requiredOther - slotsOther;
}

RecursiveOperation::Step RecursiveOperation::reducedState() {
  switch (n) {
    case kFinal:
      n = reducedFinalPhase();
      // A recorded build makes the level return at once, and its next call resumes from kYielded.
      return n == kYielded ? Step::kReturn : Step::kContinue;
    case kGate:
    case kGateAfterFinal:
      // An empty candidate range or a full build has nothing to walk, so the level finishes.
      // Otherwise the walk starts at startIndex in loop-test state 7.
      if (startIndex >= endIndex) return Step::kUndefined;
      n = kWalk;
      return Step::kContinue;
    case kWalk:
      if (!job.preparation.build.hasEmptyGear()) return Step::kUndefined;
      gearIndex = startIndex;
      n = 7;
      return Step::kContinue;
    default:
      return Step::kUndefined;
  }
}
