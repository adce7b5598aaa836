// The second pass of every search that ends below its result limit: it finds the builds the gear
// walk passes by. The walk trades completeness for speed: its tests end walks early, its
// weapon-stage gating tries talismans and weapons only while they add weapon-skill value, its
// capacity tests judge slots by skill values, the weapon phase keeps the first decorations it
// finds, the preparation drops game talismans that carry weapon skills only, and its decoration
// solver leaves size-4 slots empty and places a skill's only decoration for that skill alone.
// Each can pass by a build that exists.
//
// This pass goes over every choice of at most one candidate per empty part (those talismans
// included) and decides exactly whether decorations complete it (ExactDecorations). It records a
// choice that they complete unless a build of the walk already has a subset of its gears and the
// choice holds no gear the walk never had; a recorded or covered choice is not extended by
// further gears. So every choice that can be
// completed holds the gears of some build of the search, and the walk's builds come first, in
// their own order. Every gear is a choice of its own, even one that another gear is at least as
// good as (only the records of one gear are taken as one), and a build gets the fewest
// decorations a bounded search finds.
//
// It stays fast where no build exists through exact means: a branch is given up when the parts
// still open cannot bring what is missing even at best, counted two ways (CompletionBound: the
// best single candidate of each open part, the missing levels weighted; and the most each open
// part offers of each skill and each slot size, counted part by part, decided with decorations);
// a branch state that led to no completable choice is remembered (the parts still to choose, what
// the placed gears give towards the wanted skills, their slot cells); and a gear is passed over
// where one at least as good led nowhere in the same branch. It runs in steps: it stops where the
// job's slice ends, the job is paused or stopped, or the result limit is reached, and goes on from
// there when run again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gear_data.h"
#include "domain/buildsim/engine/bonus_bound.h"
#include "domain/buildsim/engine/bound_weightings.h"
#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/completion_bound.h"
#include "domain/buildsim/engine/exact_decorations.h"
#include "domain/buildsim/engine/memo_table.h"
#include "domain/buildsim/engine/shared_memo_table.h"

class SearchJobContext;

class CompleteSearch {
 public:
  enum class Outcome { kDone, kSliceEnded, kPaused, kCancelled, kLimit };

  // Searches the job's current preparation (made with every talisman kept); `recordedGears` are
  // the gears of the builds recorded before (they may come from another preparation of the job: gears
  // are matched by what they are), `walkCandidates` the candidates the search before had. The
  // builds go to the job's foundBuilds.
  //
  // With `bonusStage`, the search after this one: its preparation also has the gear that carries
  // skill 111 and no wanted skill as candidates of their own (BuildBranch::analyze with bonusGear),
  // and `recordedGears` holds every build the two searches before recorded. It records the choices
  // that only that gear's skill 111 levels complete: a branch where the bonus can no longer reach
  // four levels, or where none of that gear is placed or left to place, holds none, and that gear
  // takes the place of a template of its slots in the builds before (it is one of the gear the
  // template stands for).
  CompleteSearch(SearchJobContext& job, const std::vector<std::array<GearPtr, 7>>& recordedGears,
                 const std::vector<GearPtr>& walkCandidates, bool bonusStage = false);
  // Runs until done or stopped; a stopped search goes on at the next call.
  Outcome run();

  // The branches below one depth, searched elsewhere (by other threads) and taken in the order
  // of this search.
  class Branches {
   public:
    virtual ~Branches() = default;
    // The depth of the branches (1 or more).
    virtual std::size_t depth() const = 0;
    // Asked where the search would enter the branch below `path` (the option of each depth
    // above it, -1 for none): true when the branch's outcome was taken (its builds are in the
    // job, their ids moved on), with `reachable`: whether anything in it could be completed.
    // False: the search enters the branch itself.
    virtual bool take(const std::vector<std::int64_t>& path, bool& reachable) = 0;
  };
  void setBranches(Branches* branches) { branches_ = branches; }
  // The choice of each depth above where the search is now (-1 no gear).
  std::vector<std::int64_t> currentPath() const {
    std::vector<std::int64_t> path;
    for (const Frame& frame : stack_) path.push_back(frame.next - 1);
    return path;
  }
  // Called every kStepsPerCall steps while the search runs (it may set the branches then).
  std::function<void()> whileRunning;
  static constexpr std::uint32_t kStepsPerCall = 256;
  // A build recorded in this search's order: one it recorded itself, or one of a branch taken
  // from elsewhere.
  void noteRecorded(const GearBuild& build) {
    if (!twinOf_.empty()) stageBuilds_.push_back(build.copy());
  }
  bool bonusStage() const { return bonusStage_; }
  // Whether the bonus stage over `preparation` (the complete search's, or the bonus stage's own:
  // the gear that gives only skill 111 names no wanted skill) can add a build at all: the bonus
  // raises only wanted skills that armour pieces of the build carry, so some wanted skill other
  // than 111 that the fixed gear leaves missing must be carried by a fixed armour piece or an
  // armour candidate.
  static bool bonusCanAdd(const BuildPreparation& preparation);
  // After this search has run to its end (nothing placed but the fixed gear): whether the bonus
  // stage after it could complete any choice at all. Its gear is this search's and the pieces
  // that give only skill 111, which bring no wanted skill and no slots that a candidate of their
  // part here lacks; so not when decorations cannot complete what the most of each open part
  // leaves even with every open armour part a bonus piece.
  bool bonusStageMayComplete();

  // The parts to choose (the depths), and the choices of a depth: no gear, then each option.
  std::size_t depths() const { return parts_.size(); }
  std::size_t choicesAt(std::size_t depth) const { return options_[depth].size() + 1; }
  // Whether option `other` of a depth stands in for its option `option`: the search passes
  // `option` by where `other` came before it and led nowhere.
  bool optionStandsIn(std::size_t depth, std::size_t option, std::size_t other) const {
    return ((standInBits_[depth][option][other / 64] >> (other % 64)) & 1u) != 0;
  }

  // The one branch below `path`, searched as run() searches it where it enters it, with its
  // builds from id 0 on (the branches above it are entered afresh, and what they record is
  // dropped). `endsAbove`, when set, is a length L: the search never enters the branch, since
  // the choices path[0..L) already end it, and no branch below them is entered either;
  // `reachable` then tells whether they ended it with a completable choice. kLimit: the job's
  // result limit was reached inside the branch.
  struct BranchRun {
    Outcome outcome = Outcome::kDone;
    bool reachable = false;
    std::optional<std::size_t> endsAbove;
  };
  BranchRun runBranch(const std::vector<std::int64_t>& path);

  // Every build of a search of the same gear with fewer demands (the same wanted skills at no
  // higher levels and no more reserved slots, or fewer skills): every choice this search can
  // complete holds the gears of one of them (a template stands for any gear of its slots), so a
  // branch whose choices already rule out all of them holds none. Only for a search without
  // branches run elsewhere.
  void requireBuilds(const std::vector<std::array<GearPtr, 7>>& builds);

  // Keeps the states that lead nowhere, the failed solves and the bonus stage's states below which
  // it records nothing in tables that the searches of other branches share (what one learns holds
  // in every branch) instead of its own.
  void shareTables(SharedMemoTable* deadStates, SharedMemoTable* failedSolves,
                   SharedMemoTable* barrenStates = nullptr) {
    sharedDead_ = deadStates;
    sharedFailed_ = failedSolves;
    sharedBarren_ = barrenStates;
  }

 private:
  // What the parts from `depth` on can add at best.
  struct Best {
    std::vector<std::int64_t> levels;
    std::int64_t bonusPieces = 0;
    std::array<std::int64_t, 9> cells{};
  };
  // One branch being searched: its depth, the next of its choices (-1 for no gear), whether a gear
  // of this part is placed for the branch below, whether anything below could be completed,
  // whether a walk build covers it (then only gears the walk never had are tried), and the key of
  // its state.
  struct Frame {
    std::size_t depth = 0;
    std::int64_t next = -1;
    bool placed = false;
    // No gear was chosen for this part, for the branch below (with required builds only).
    bool noneChosen = false;
    bool reachable = false;
    // The bonus stage: something below may be recorded (a build was, or it was not ruled out
    // whatever builds came before).
    bool fruitful = false;
    bool covered = false;
    std::uint64_t hash = 0;
  };
  // kBarren (the bonus stage): choices below may be completed, but none the stage records,
  // whatever builds came before it; kReachable: completed choices below, or not known.
  enum class Entered { kPushed, kReachable, kBarren, kDead };

  // The constructor's steps, in their order.
  void chooseOptions();
  void sumBestOfParts();
  void rateSlots();
  void markCarriers();
  void markUnseenAndBonusOnly(const std::vector<GearPtr>& walkCandidates);
  void indexRecordedBuilds(const std::vector<std::array<GearPtr, 7>>& recordedGears);

  Entered enter(std::size_t depth, bool testHere);
  // Whether CompletionBound gives up the branch at `depth`.
  bool boundRulesOut(std::size_t depth);
  // Where the branch below the top frame's option is entered: here or from the branches
  // searched elsewhere.
  Entered enterChild(std::size_t depth, bool testHere);
  // Runs the frames above `base` until they are done; the reachability of the last popped.
  Outcome walkAbove(std::size_t base);
  // Whether the search enters the branch below option `option` of the top frame; when not, what
  // passing it over tells the frame is noted. `replayed`: builds of its twin were recorded again.
  bool entersOption(Frame& frame, std::int64_t option, bool& replayed);
  // Takes every gear out: the state before the first branch.
  void clearPlaced();
  // Whether an option of the top frame stands in for `option` and led nowhere.
  bool deadByStandIn(std::size_t depth, std::int64_t option) const;
  // Whether CompletionBound's quick count gives up the branch below option `option` of `depth`
  // before the option is placed (most branches it gives up are left so, at a fraction of the
  // cost of entering them).
  bool quickDeadAfter(std::size_t depth, std::int64_t option);
  // The same count added up once per frame, for the many options of its part: per bonus piece the
  // option adds (0 or 1), the missing levels of the skills it does not name and their weighted
  // sums, and the room of the slots placed and the parts after it; made at the frame's first
  // option (ready), dropped when the frame is pushed.
  struct OptionCount {
    bool ready = false;
    std::array<std::vector<std::int64_t>, 2> need;
    std::array<std::vector<std::int64_t>, 2> missing;
    std::vector<std::int64_t> room;
  };
  void countOptions(std::size_t depth);
  std::vector<OptionCount> optionCounts_;
  // Per depth, option and weighting: what the option's slots carry, counted whole.
  std::vector<std::vector<std::vector<std::int64_t>>> slotValue_;
  // Whether decorations complete the gears placed now; records the build when they do, with the
  // fewest decorations that complete it.
  bool completeHere();
  // Whether CompletionBound leaves it open that decorations complete the gears placed now.
  bool mayCompleteHere();
  // Whether even the best of the remaining parts could be completed.
  bool mayComplete(std::size_t depth);
  // Whether decorations give these missing levels in these cells (reservations still to take).
  bool completes(const std::vector<std::int64_t>& need, std::array<std::int64_t, 9> cells,
                 ExactDecorations::Placed* placed);
  void place(std::size_t depth, std::int64_t option);
  std::optional<Outcome> stopHere() const;

  SearchJobContext& job_;
  ExactDecorations exact_;
  // The empty parts in the order they are chosen, and each one's candidates by list index.
  std::vector<std::size_t> parts_;
  std::vector<std::vector<std::int64_t>> options_;
  std::vector<Best> best_;
  std::unique_ptr<CompletionBound> bound_;
  std::vector<std::int64_t> noLevels_;
  // Coverage by the walk's builds: per build, its gears not yet placed (a build all of whose
  // gears are placed covers the branch); per depth and option, the builds holding that gear.
  std::vector<int> uncovered_;
  std::vector<std::vector<std::vector<int>>> holders_;
  int coveredCount_ = 0;
  // Per depth and option: a gear the walk never had; and how many such gears are placed now.
  std::vector<std::vector<int>> unseen_;
  int unseenPlaced_ = 0;
  // Per depth: a part from this depth on has such a gear.
  std::vector<char> unseenFrom_;
  // The bonus stage: per depth and option, gear that gives skill 111 and no wanted skill; per
  // depth, whether a part from there on has one; and how many are placed now.
  bool bonusStage_ = false;
  std::vector<std::vector<int>> bonusOnly_;
  std::vector<char> bonusFrom_;
  int bonusPlaced_ = 0;
  // Per depth, per wanted skill: an option of an armour part from this depth on carries it (the
  // bonus can lower its need only then, or when a placed armour piece carries it).
  std::vector<std::vector<char>> carryFrom_;
  // Whether no choice below the gears placed now can be one the bonus stage records.
  bool nothingForTheBonusStage(std::size_t depth) const;
  // Whether no choice below option `option` of `depth` can be one the bonus stage records: with
  // it no piece that gives only skill 111 is placed or left to place, or the placed gears, it and
  // the most the parts after it can add have fewer than four bonus pieces.
  bool nothingForTheBonusAfter(std::size_t depth, std::int64_t option) const;
  std::unique_ptr<BonusBound> bonusBound_;
  // Twins in the bonus stage: options of a depth that are the same to the search (the same levels,
  // bonus and slots, and the same builds before them hold them), such as the many armour pieces
  // that give only skill 111 and have the same slots. A twin's branch is its earlier twin's
  // branch with the one gear put in the other's place: its builds are the twin's, recorded again
  // with the gear changed, in their order, with ids of their own.
  struct TwinRun {
    // The builds recorded in the branch, as indices into stageBuilds_; done once it has ended.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool reachable = false;
    bool fruitful = false;
    bool done = false;
  };
  void findTwins();
  void beginTwinRuns(std::size_t depth);
  void endTwinRun(std::size_t depth, std::int64_t option, Entered entered);
  // Records the builds of `run` with `option` in place of its twin.
  void replayTwin(std::size_t depth, std::int64_t option, const TwinRun& run);
  // Per depth and option, the earliest twin before it, or -1.
  std::vector<std::vector<std::int32_t>> twinOf_;
  std::vector<std::vector<TwinRun>> twinRuns_;
  // The builds this search recorded (the bonus stage only).
  std::vector<GearBuild> stageBuilds_;
  std::vector<Frame> stack_;
  // Per depth (one frame each at a time): the key of its frame's state, and the options of its
  // frame whose branch could not be completed.
  std::vector<MemoKey> keys_;
  std::vector<std::vector<std::uint64_t>> deadBits_;
  void markDead(std::size_t depth, std::int64_t option);
  void clearDead(std::size_t depth);
  // Per depth and option a, a bit per option b: b stands in for a (a branch of a leads nowhere
  // when one of b did).
  std::vector<std::vector<std::vector<std::uint64_t>>> standInBits_;
  bool started_ = false;
  std::uint64_t steps_ = 0;
  std::uint64_t nextCall_ = kStepsPerCall;
  Branches* branches_ = nullptr;
  std::vector<std::int64_t> path_;
  // The choices above the last branch runBranch searched.
  std::vector<std::int64_t> branchPath_;
  bool lastPoppedReachable_ = false;
  // The coverage before any gear is placed.
  std::vector<int> initialUncovered_;
  int initialCovered_ = 0;
  bool knownDead(const MemoKey& key, std::uint64_t hash);
  // The bonus stage's states below which nothing is recorded (Entered::kBarren), keyed as the dead
  // ones with whether a piece that gives only skill 111 is placed.
  MemoTable barrenStates_{std::size_t{4} << 20};
  SharedMemoTable* sharedBarren_ = nullptr;
  bool knownBarren(const MemoKey& key, std::uint64_t hash);
  void rememberBarren(const MemoKey& key, std::uint64_t hash);
  void rememberDead(const MemoKey& key, std::uint64_t hash);
  bool knownToFail(const MemoKey& key, std::uint64_t hash);
  void rememberFailed(const MemoKey& key, std::uint64_t hash);
  // requireBuilds: per depth and choice (0 no gear, o + 1 option o), the required builds it rules
  // out; per build, how many of the choices made rule it out; how many no choice rules out.
  void chooseForRequired(std::size_t depth, std::size_t choice, int sign);
  bool requiring_ = false;
  std::vector<std::vector<std::vector<int>>> rulesOutRequired_;
  std::vector<int> requiredConflicts_;
  int requiredLeft_ = 0;
  SharedMemoTable* sharedDead_ = nullptr;
  SharedMemoTable* sharedFailed_ = nullptr;
  MemoTable deadStates_{std::size_t{4} << 20};
  MemoTable failedSolves_{std::size_t{4} << 20};
  MemoKey key_;
  std::vector<std::int64_t> need_;
  ExactDecorations::Placed placed_;
};
