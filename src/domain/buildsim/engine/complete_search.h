// The last word of a search that recorded no build. The gear search trades completeness for
// speed: its tests end walks early, its weapon-stage gating tries talismans and weapons only
// while they add weapon-skill value, its capacity tests judge slots by skill values, the weapon
// phase keeps the first decorations it finds, and the preparation drops game talismans that
// carry weapon skills only. Each can pass by a build that exists. When a job ends with none,
// this search decides, over every choice of at most one candidate per empty part (those
// talismans included), whether decorations complete it, solving all wanted skills together; it
// records such builds up to the result limit; a build is never extended by further gears.
//
// The decoration solver's own limits stay: it never fills a size-4 slot, and a skill's only
// decoration is placed for that skill alone.
//
// It stays fast where no build exists through two exact means: a branch is given up when even
// the best each remaining part offers (the most levels of each skill, the most slots of each
// size, counted part by part) cannot be completed, and a branch state that led to no build is
// remembered (the parts still to choose, what the placed gears give towards the wanted skills,
// their slot cells).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/memo_table.h"

class SearchJobContext;

class CompleteSearch {
 public:
  // Searches the job's current preparation (made with every talisman kept); the builds go to the
  // job's foundBuilds.
  explicit CompleteSearch(SearchJobContext& job);
  void run();

 private:
  // What the parts from `depth` on can add at best.
  struct Best {
    std::vector<std::int64_t> levels;
    std::int64_t bonusLevel = 0;
    std::array<std::int64_t, 9> cells{};
  };

  bool node(std::size_t depth, bool testHere);
  // Whether decorations complete the gears placed now; records the build when they do.
  bool completeHere();
  // Whether even the best of the remaining parts could be completed.
  bool mayComplete(std::size_t depth);
  void place(std::size_t part, std::int64_t candidate);
  bool stopped() const;

  SearchJobContext& job_;
  // The empty parts in the order they are chosen, and each one's candidates by list index.
  std::vector<std::size_t> parts_;
  std::vector<std::vector<std::int64_t>> options_;
  std::vector<Best> best_;
  MemoTable deadStates_{std::size_t{4} << 20};
  MemoKey key_;
  std::vector<std::int64_t> need_;
};
