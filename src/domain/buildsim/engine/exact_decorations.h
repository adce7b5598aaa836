// Whether decorations give a set of missing levels in a set of free slots, decided exactly: every
// copy goes into a free slot of its kind at least its size (size-4 slots included), each copy
// counts for every wanted skill it carries, and no decoration is used more often than the job
// allows. The decoration solver of the gear search leaves size-4 slots empty and places a skill's
// only decoration for that skill alone; a search that must not miss a build asks this instead
// when the solver finds nothing.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/memo_table.h"
#include "domain/buildsim/engine/search_context.h"

class ExactDecorations {
 public:
  // Free slots: [0] weapon-type, [1] armour-type, by size 1-4 (index 0 unused).
  using Slots = std::array<std::array<std::int64_t, 5>, 2>;
  // Copies of a decoration.
  using Placed = std::vector<std::pair<const GemPrepareData*, std::int64_t>>;

  // Over the decorations of the context's wanted skills with the counts the job allows.
  explicit ExactDecorations(const SearchContext& context);

  // The free slots of slot cells (SearchContext::cells, the reserved ones taken off).
  static Slots slotsOf(const std::array<std::int64_t, 9>& cells) {
    Slots free{};
    for (std::size_t size = 1; size <= 4; ++size) {
      free[0][size] = cells[size + 4];
      free[1][size] = cells[size];
    }
    return free;
  }

  // Whether decorations give `need` (by wanted index) in `free`; on true, `placed` (when given)
  // holds the copies used: after the first way found, ways with fewer copies are looked for
  // within a fixed number of steps each, and the fewest found are kept.
  bool solve(const std::vector<std::int64_t>& need, const Slots& free, Placed* placed);

 private:
  struct Decor {
    const GemPrepareData* decor = nullptr;
    int kind = 0;
    int size = 1;
    std::int64_t allowance = 0;
    // (wanted index, level) of each wanted skill it carries.
    std::vector<std::pair<int, std::int64_t>> gives;
  };
  // Per wanted skill: the kind of its decorations (-1 when both kinds or none) and their smallest
  // size.
  std::vector<int> skillKind_;
  std::vector<int> skillSmallest_;
  // Bit i set when a decoration from index k on carries wanted skill i (the skills past 63 are
  // tested one by one).
  std::vector<std::uint64_t> suffixSkills_;

  bool walk(std::size_t k);
  // One search from the start, with at most cap_ copies in all.
  bool search(const std::vector<std::int64_t>& need, const Slots& free);
  // The fewest copies that can still give the levels missing now.
  std::int64_t fewestCopiesLeft() const;
  // A count that rules out most solves that cannot succeed, before any search: for every kind and
  // size t, the missing levels of the skills whose decorations are all of that kind and of size t
  // or more are at most what the free slots of size t or more can carry at best, each slot
  // holding the one fitting decoration that carries the most of those levels.
  // The count over the decorations from index `from` on and the slots the copies placed so far
  // leave free.
  bool countRulesOut(std::size_t from) const;
  // Whether the copies of one kind fit its free slots: for every size, the copies of that size or
  // larger are no more than the free slots of that size or larger.
  bool fits(int kind) const;
  // Whether the decorations from k on carry every skill still missing.
  bool reachable(std::size_t k) const;
  void writeState(std::size_t k);

  std::vector<Decor> decors_;
  // The decorations carrying two wanted skills come first, up to pairsEnd_. For the others, per
  // start k from pairsEnd_ on, per wanted skill and slot size 1-4: the most levels of that skill
  // one decoration from k on of that size carries (row (k - pairsEnd_), entry skill * 5 + size).
  std::size_t pairsEnd_ = 0;
  std::vector<std::int64_t> singleLevels_;
  std::vector<std::int64_t> need_;
  Slots free_{};
  Slots used_{};
  std::vector<std::int64_t> counts_;
  // Per wanted skill, the most levels of it one copy gives.
  std::vector<std::int64_t> mostPerCopy_;
  // Copies placed on the way down, and the most a search may place.
  std::int64_t copies_ = 0;
  std::int64_t cap_ = 0;
  // Steps of the search so far, the most it may take, and whether it stopped there (a stopped
  // search remembers nothing as failed).
  std::int64_t steps_ = 0;
  std::int64_t stepLimit_ = 0;
  bool stopped_ = false;
  // States that led nowhere, under the number of their solve.
  MemoTable failed_{std::size_t{1} << 20};
  std::int64_t serial_ = 0;
  // Per decoration index, the key of the walk's state there.
  std::vector<MemoKey> keys_;
};
