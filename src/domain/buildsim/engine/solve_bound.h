// A quick proof that a decoration solve cannot succeed, tried before the solver runs. Nearly
// every solve of a long search fails, and nearly all of them for want of slots: counting what
// the free slots could hold at best settles those in a few hundred instructions where the
// solver's search takes thousands.
//
// The count is a relaxation of what a successful solve places. The solver puts each copy (a real
// decoration, or a template standing for one skill level of the decoration that made it) into a
// free slot of its kind, of its size or larger and at most size 3, and meets every missing level
// with the levels the copies carry. Leaving out the stock counts and the solver's order of trying
// things, any such placement obeys, for every size t of 1-3: the missing levels of the skills
// whose decorations are all of size t or more are at most the sum, over the free slots of size t
// or more, of the most levels of those skills one decoration that fits the slot carries (each
// level counted up to what its skill misses). When the count says otherwise, no placement exists
// and the solver would fail: ruling the solve out changes no answer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "domain/buildsim/engine/solver.h"

class SolveBound {
 public:
  // For solves of the skills `skillIds` (by index) that `taken` marks, drawing on `decorations`
  // (the solve's stock: the decorations of every such skill).
  SolveBound(const std::vector<std::int64_t>& skillIds, std::vector<char> taken,
             const std::vector<const GemPrepareData*>& decorations);

  // True only when no placement of decorations into `slots` gives the missing levels `need` (by
  // skill index; skills not taken are not counted).
  bool rulesOut(const std::vector<std::int64_t>& need, const Solver::FreeSlots& slots) const;
  // The same count with what each decoration carries taken whole (not capped at what its skills
  // miss): weaker, but it reads no decoration, so it comes before any table lookup.
  bool quicklyRulesOut(const std::vector<std::int64_t>& need, const Solver::FreeSlots& slots) const;
  // quicklyRulesOut for the missing levels `need` less `minus` (by skill index; null for none)
  // in the free slots of the slot cells `cells` (GearBuild::getSlotLevelSum). Each slot count may
  // be more than a solve gets (before taking out reserved or used slots): the count only grows
  // with the slots, so what it rules out stays ruled out with fewer.
  bool quicklyRulesOutInCells(const std::vector<std::int64_t>& need, const std::int64_t* minus,
                              const std::array<std::int64_t, 9>& cells) const;

 private:
  struct Decor {
    // 0 weapon-type, 1 armour-type; the smallest slot size it fits (1-3).
    int kind = 0;
    int size = 1;
    // Index and level of each skill it carries (-1 for none or one not asked about).
    int skill[2] = {-1, -1};
    std::int64_t level[2] = {0, 0};
  };

  std::vector<Decor> decors_;
  // The quick count's inputs: each taken skill with the smallest size of its decorations (1-3),
  // the taken skills no decoration serves, and per size t the slot cells that can hold some of
  // the levels counted at t, with what one slot of them holds at most.
  struct SizedSkill {
    std::size_t index;
    std::size_t smallest;
  };
  struct RoomCell {
    std::size_t kind;
    std::size_t size;
    std::int64_t fits;
  };
  std::vector<SizedSkill> sized_;
  std::vector<std::size_t> unserved_;
  std::array<std::vector<RoomCell>, 4> room_;
  // The same per slot cell (GearBuild::getSlotLevelSum): cellFits_[t][c] is what one slot of
  // cell c holds at most of the levels counted at t (0 for cell 0 and the size-4 cells).
  std::array<std::array<std::int64_t, 9>, 4> cellFits_{};
  // Per t, the cells whose cellFits_ is not 0, and how many.
  std::array<std::array<std::uint8_t, 8>, 4> fitCells_{};
  std::array<std::size_t, 4> fitCellCount_{};
  // Per skill: taken, and the smallest size of a decoration carrying it (4
  // when none fits a slot the solver fills).
  std::vector<char> taken_;
  std::vector<int> smallest_;
  mutable std::vector<std::int64_t> missing_;
  // fits_[t][kind][z]: the most levels of the skills whose decorations are all of size t or more
  // that one decoration fitting a slot of `kind` and size z carries.
  std::array<std::array<std::array<std::int64_t, 4>, 2>, 4> fits_{};
};
