// The resumable frame of the gear search. Every level of the depth-first search places one more
// gear into the working build and hands the rest to a child level; its work is a numbered state
// machine whose state and loop variables live in fields, so the whole chain can stop at any
// level's entry, leave a snapshot per level, and be rebuilt from them to go on exactly where it
// stopped. The worker stops the chain whenever its time slice runs out, to send what it found.
//
// Levels never allocate per call: the job keeps one level object per depth and re-creates a
// child in place when a gear is placed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/buildsim/records/gear_data.h"
#include "domain/buildsim/engine/solver.h"

class SearchContext;
class SearchJobContext;
struct SearchRun;

// Which wanted skills a decoration solve takes: the weapon skills, the others, or all.
enum class SolveFilter { kWeaponSkills, kOtherSkills, kAllSkills };

// Why a level stopped without finishing. Cancelled is the worker being stopped for good: the
// chain unwinds and nothing more is reported.
enum class OperationPauseState { Running, Paused, TimerFired, ReachLimit, Cancelled };

// "OperationPauseState.<name>"
std::string toString(OperationPauseState state);

// What the last call of a level reported: a build was found below it, and it is finished.
// Empty before the first call.
struct ResultFlags {
  bool present = false;
  bool found = false;
  bool finished = false;

  static ResultFlags of(bool found, bool finished) { return {true, found, finished}; }
  // "[]" or "[found, finished]"
  std::string toString() const;
  friend bool operator==(const ResultFlags&, const ResultFlags&) = default;
};

class RecursiveOperation;

// The snapshot of one stopped level.
struct RecursiveProgress {
  std::int64_t startIndex = 0;
  std::int64_t endIndex = 0;
  std::array<double, 2> requiredSv{};
  int n = 0;
  bool buildSucceedFlag = false;
  std::int64_t gearIndex = 0;
  const GearData* currentGear = nullptr;
  std::array<double, 2> slotsSv{};
  bool firstCallFlag = false;
  bool thisOperationFlag = false;
  ResultFlags resultFlags;
  // The top level is depth 1.
  std::int64_t depth = 0;

  RecursiveProgress() = default;
  RecursiveProgress(const RecursiveOperation& operation, std::int64_t depth);
  // "depth: d - n - start - end - flags - first - this - slotsSv - gearIndex "
  std::string toString() const;
};

class RecursiveOperation {
 public:
  static constexpr std::size_t kParts = 7;
  // The top level plus one level per gear position.
  static constexpr std::int64_t kMaxDepth = 8;

  // State numbers every variant shares.
  enum State : int {
    kFinished = -1,
    kStart = 0,
    kFinal = 1,
    kGate = 2,
    kGateAfterFinal = 3,
    kYielded = 4,
    kWalk = 6,
    kLoop = 8,
    kNext = 9,
    kEndOfWalk = 10,
    kSlotTest = 101,
    kInvalidTest = 11,
    kWeightTest = 12,
    kPlace = 13,
    kTakeOut = 15,
    kRunChild = 16,
    kTakeOutAfterChild = 18,
    kChildDone = 19,
    kLoopEnded = 22,
    kAtLimit = 50,
    kChildCounted = 51,
    kCallChild = 52,
  };

  // The frame's constructor arguments, in the frame's order.
  RecursiveOperation(SearchJobContext& job, std::int64_t depth, std::int64_t endIndex,
                     std::array<double, 2> requiredSv, std::int64_t startIndex);
  virtual ~RecursiveOperation() = default;
  RecursiveOperation(const RecursiveOperation&) = delete;
  RecursiveOperation& operator=(const RecursiveOperation&) = delete;

  // Back to a new level's values, as the constructor leaves them.
  virtual void reset(std::int64_t endIndex, std::array<double, 2> requiredSv, std::int64_t startIndex);
  // reset without the variant's own fields.
  void resetLevel(std::int64_t endIndex, std::array<double, 2> requiredSv, std::int64_t startIndex);
  // This level from its snapshot (the fields a snapshot keeps; the rest as new).
  void restore(const RecursiveProgress& progress);

  // Runs this level from state n until it yields, ends its loop, finishes or stops. Every call
  // first counts the level in the job's searchDepth and tests, in this order, the cancel flag,
  // the time slice and the pause request; a level can only stop there (or at the result limit).
  void recursiveCall();

  std::int64_t depth() const { return depth_; }

  // Pruning tests (shared by the variants but for the dominance test).
  // The estimate of one slot-rating table for slot size k over the build's empty positions.
  template <class Row>
  static double calcOriginalValue(const std::array<GearPtr, kParts>& gears, const std::vector<Row>& table,
                                  int k);
  // Whether the build's slots and what its empty positions can still bring can take the
  // decorations of the wanted skills that have only one decoration. False ends the walk.
  bool isSufficientSlotSkillSv(const GearData& candidate);
  // What the slot test of every candidate in a walk shares: the empty parts in order, the free
  // cells per size less the reserved ones, and the value the missing levels of unique-decoration
  // skills require per size.
  struct SlotTestShared {
    std::array<std::size_t, kParts> emptyParts{};
    std::size_t emptyCount = 0;
    unsigned emptyMask = 0;
    std::array<std::int64_t, 5> free{};
    // free as reals, as the cascade adds them.
    std::array<double, 5> freeReal{};
    std::array<double, 5> required{};
  };
  // The working build's slot cells (GearBuild::getSlotLevelSum), kept until a gear changes.
  const std::array<std::int64_t, 9>& slotCells();
  // Whether a gear of the candidate's part that led nowhere is at least as good. True skips it.
  bool isMarkedInvalid(const GearData& candidate);
  // Whether `g` is at least as good as the candidate in every respect.
  virtual bool isGearBeReplaced(const GearData& candidate, const GearData& g) const;
  // Whether the candidate's skill value over the empty positions 0-5 cannot close the gap
  // between the required other-skill value and the level's armour-type slots. True ends the walk.
  bool isSkillWeightInsufficient(const GearData& candidate, double requiredOther, double slotsOther) const;
  // Whether a weapon can carry the weapon-skill decorations the build then still needs: 0 keep
  // testing, 1 skip the candidate, -1 end the walk. Places the weapon only for the test.
  int isWeaponBad(const GearPtr& weapon);

  SearchJobContext& job;
  std::int64_t startIndex = 0;
  std::int64_t endIndex = 0;
  std::array<double, 2> requiredSv{};
  OperationPauseState pauseState = OperationPauseState::Running;
  ResultFlags resultFlags;
  // Per part, the candidates (indices into the preparation's list) this level placed and that
  // led to no build.
  std::array<std::vector<std::int64_t>, kParts> invalidGears;
  int n = kStart;
  std::int64_t gearIndex = 0;
  // The candidate the walk looks at: an entry of the preparation's list (which owns it and
  // outlives the search), or the empty gear before the first. A plain pointer: a walk loads
  // millions of candidates, and a shared pointer's copy costs two atomic updates each time.
  const GearData* currentGear = nullptr;
  std::array<double, 2> slotsSv{};
  bool buildSucceedFlag = false;
  bool firstCallFlag = false;
  bool thisOperationFlag = false;
  // The child level, or null before the first placement.
  RecursiveOperation* operation = nullptr;

 protected:
  // What a variant's own state did.
  enum class Step { kContinue, kReturn, kUndefined };

  // The state after the start and after a stop at the result limit.
  virtual int firstSearchState() const = 0;
  // The state that judges a candidate whose part is free.
  virtual int candidateState() const = 0;
  // A state that is not shared by all variants.
  virtual Step variantState() = 0;
  // After a gear is taken out, before the build id is raised.
  virtual void onTakenOut(std::size_t part) {}
  // The first dominance condition: g has at least the candidate's slots.
  virtual bool slotsAtLeast(const GearData& candidate, const GearData& g) const;

  void finish();
  // Runs the states from n on. A variant may run its own states without the generic dispatch.
  virtual void runStates();
  // Test of the result limit at the start of a level; true when the level stopped there.
  bool stoppedAtLimit();
  // Loop test (states 7 and 8): true when the candidate at gearIndex has a free part.
  bool loadCandidate();
  // Places currentGear and makes the child (state 13).
  void place();
  // The placement without the child: false when no child is made (the gear goes out again at
  // once); r is the build's required value with the gear.
  bool placeCurrent(std::array<double, 2>& r);
  // Takes currentGear out again (states 15 and 18).
  void takeOut();
  // takeOut before the variant's step: the gear and its decorations out, the gear noted as
  // leading nowhere unless a build was found below it; gives its part.
  std::size_t removeCurrent();
  // Runs the child until it reports finished (states 16, 52, 51, 19); true when this level
  // stopped with it.
  bool runChild();
  // The dominance test over the candidates' flat levels.
  bool dominatedBy(std::int64_t candidateIndex, std::int64_t gIndex) const;
  // The walk's tests of candidate `index` of the list, the one loaded: isSufficientSlotSkillSv,
  // isMarkedInvalid and isSkillWeightInsufficient without finding the candidate's index again.
  bool slotTestAt(std::size_t index);
  bool markedInvalidAt(std::size_t index);
  // The dominator row of candidate `index` (SearchRun::dominators), made when first asked.
  const std::uint64_t* dominatorRow(std::size_t index);
  bool weightInsufficientAt(const GearData& candidate) const;
  // The level of the next depth, the one a placement hands the rest to.
  RecursiveOperation& childLevel();

  // Decoration phases.
  using SkillFilter = SolveFilter;
  // Appends a copy of the build with these decorations (and, with `withPutInGems`, the weapon
  // phase's) to the job's results, and yields it.
  void recordBuild(const std::vector<DecorSlot>& placed, bool withPutInGems);
  // The weapon phase (state 110): the next state; `foundHere` is set when this level found the
  // weapon-skill decorations.
  int weaponPhase(bool& foundHere);
  // The copies of each decoration the weapon phase's decorations take from the stock, as [gemId,
  // count] pairs: a template's come off the first decoration it pooled that has copies left.
  void usedCopies(std::vector<std::int64_t>& used);
  // The final phase (state 1) after a weapon phase: the next state, or kYielded when a build was
  // recorded.
  int finalPhase();
  // The final phase of the variants without a weapon phase.
  int reducedFinalPhase();
  // States 1, 2, 3 and 6 of the variants without a weapon phase.
  Step reducedState();
  // Both totals of g's slots are at least the candidate's (the dominance of those variants).
  static bool slotTotalsAtLeast(const GearData& candidate, const GearData& g) {
    return g.slotNumL1Sum >= candidate.slotNumL1Sum && g.slotNumL2Sum >= candidate.slotNumL2Sum;
  }

  // Defined with SearchJobContext.
  SearchRun& run();
  const SearchContext& context();

  // invalidGears of all parts as bits by candidate index, for markedInvalidAt; invalidAny_ when
  // a bit is set.
  std::vector<std::uint64_t> invalidBits_;
  bool invalidAny_ = false;

 private:
  std::int64_t depth_;
  // The slot test's shared values for this level's walk, worked out at its first test. Every
  // test of a walk sees the level's own build (each child's gear is out again before the next
  // candidate), so they hold until the level is reset.
  SlotTestShared slotShared_;
  bool slotSharedReady_ = false;
  // The level of depth + 1, once asked for.
  RecursiveOperation* child_ = nullptr;

  void prepareSlotShared();
};
