// A quick count that tells when no choice of gears for the parts still open can be completed by
// decorations, before any decoration search: for a weighting of the wanted skills, the weighted
// levels still missing must be at most what the slots already there and, part by part, the best
// single candidate of each open part can bring at most. A candidate brings its own levels (each
// skill up to what is missing) and, per slot, the most weighted levels one decoration that fits
// the slot carries. Every count is an upper bound of what gears and decorations really give, so
// the count never rules out a choice that can be completed; what it gains over a part-by-part
// maximum of each skill alone is that one candidate cannot bring the best of every skill at once.
//
// Weightings: every skill alike; per kind of slot, only the skills whose decorations all take that
// kind (or that have none), so weapon-type slots cannot make up for armour skills; and every skill
// by the fewest slot sizes one level of it takes, so small slots cannot make up for large
// decorations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/search_context.h"

class CompletionBound {
 public:
  // `options`: per open part, in the order the parts are chosen, the candidates (list indices)
  // it may take; each part may also stay empty.
  CompletionBound(const SearchContext& context, const std::vector<std::vector<std::int64_t>>& options);

  // Whether no choice for the parts from `depth` on completes the gears placed now, when the
  // missing levels can drop at most to `need` by the bonus skill alone (the levels the gears
  // placed now leave, less the most bonus the open parts could add).
  bool rulesOut(std::size_t depth, const std::vector<std::int64_t>& need,
                const std::array<std::int64_t, 9>& cells);

 private:
  struct Decor {
    int kind = 0;
    int size = 1;
    std::vector<std::pair<int, std::int64_t>> gives;
  };
  // What a slot of each cell can carry at most for one weighting (cells as SearchContext counts
  // them: 1-4 armour-type sizes, 5-8 weapon-type sizes).
  void slotCarries(const std::vector<std::int64_t>& weights, const std::vector<std::int64_t>& need);

  const SearchContext& context_;
  const std::vector<std::vector<std::int64_t>>& options_;
  std::vector<Decor> decors_;
  std::vector<std::vector<std::int64_t>> weightings_;
  std::array<std::int64_t, 9> carries_{};
};
