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
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gear_data.h"
#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/completion_bound.h"
#include "domain/buildsim/engine/exact_decorations.h"
#include "domain/buildsim/engine/memo_table.h"

class SearchJobContext;

class CompleteSearch {
 public:
  enum class Outcome { kDone, kSliceEnded, kPaused, kCancelled, kLimit };

  // Searches the job's current preparation (made with every talisman kept); `walkBuilds` are the
  // gears of the builds the walk recorded (they may come from another preparation of the job:
  // gears are matched by what they are), `walkCandidates` the candidates the walk had. The builds
  // go to the job's foundBuilds.
  CompleteSearch(SearchJobContext& job, const std::vector<std::array<GearPtr, 7>>& walkBuilds,
                 const std::vector<GearPtr>& walkCandidates);
  // Runs until done or stopped; a stopped search goes on at the next call.
  Outcome run();

 private:
  // What the parts from `depth` on can add at best.
  struct Best {
    std::vector<std::int64_t> levels;
    std::int64_t bonusLevel = 0;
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
    bool reachable = false;
    bool covered = false;
    std::uint64_t hash = 0;
  };
  enum class Entered { kPushed, kReachable, kDead };

  Entered enter(std::size_t depth, bool testHere);
  // Whether CompletionBound gives up the branch at `depth`.
  bool boundRulesOut(std::size_t depth);
  // Whether an option of the top frame stands in for `option` and led nowhere.
  bool deadByStandIn(std::size_t depth, std::int64_t option) const;
  // Whether decorations complete the gears placed now; records the build when they do, with the
  // fewest decorations that complete it.
  bool completeHere();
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
  std::vector<Frame> stack_;
  // Per depth (one frame each at a time): the key of its frame's state, and the options of its
  // frame whose branch could not be completed.
  std::vector<MemoKey> keys_;
  std::vector<std::vector<std::int32_t>> deadOptions_;
  // Per depth, option a by option b: b stands in for a (a branch of a leads nowhere when one of b
  // did).
  std::vector<std::vector<char>> standsIn_;
  bool started_ = false;
  MemoTable deadStates_{std::size_t{4} << 20};
  MemoTable failedSolves_{std::size_t{4} << 20};
  MemoKey key_;
  std::vector<std::int64_t> need_;
  ExactDecorations::Placed placed_;
};
