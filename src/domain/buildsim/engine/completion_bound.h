// A quick count that tells when no choice of gears for the parts still open can be completed by
// decorations, before any decoration search: for a weighting of the wanted skills, the weighted
// levels still missing must be at most what the slots already there and, part by part, the best
// single candidate of each open part can bring at most. A candidate brings its own levels (each
// skill up to what is missing) and, per slot, the most weighted levels one decoration that fits
// the slot carries. Every count is an upper bound of what gears and decorations really give, so
// the count never rules out a choice that can be completed; what it gains over a part-by-part
// maximum of each skill alone is that one candidate cannot bring the best of every skill at once.
//
// The weightings are those of BoundWeightings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/bound_weightings.h"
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
  // Its quick count alone, with every level and slot counted whole: a few sums.
  bool quickRulesOut(std::size_t depth, const std::vector<std::int64_t>& need,
                     const std::array<std::int64_t, 9>& cells) const;
  // What the quick count is made of, for a search that adds it up itself: the weightings, what a
  // slot of each cell carries counted whole, and what the parts from `depth` on bring at most.
  const std::vector<std::vector<std::int64_t>>& weightings() const { return weights_.weightings; }
  const std::array<std::int64_t, 9>& wholeCarries(std::size_t weighting) const { return wholeCarries_[weighting]; }
  std::int64_t wholeFrom(std::size_t weighting, std::size_t depth) const {
    return wholeFrom_[weighting][std::min(depth, options_.size())];
  }

  // What one option brings with every level counted whole, and the option.
  struct Ranked {
    std::int64_t whole = 0;
    const SearchContext::GearInfo* info = nullptr;
  };
  // A part's options, most first counted whole: what an option brings of the levels still missing
  // is never more, so a count stops reading once none can bring more than the best so far.
  using RankedList = std::vector<Ranked>;
  const BoundWeightings& boundWeightings() const { return weights_; }
  const RankedList& ranked(std::size_t weighting, std::size_t depth) const { return ranked_[weighting][depth]; }
  // The most one option of `list` brings of `need` in the weighting `weights` (whose slots carry
  // `carries`), or `none` when no option brings more.
  static std::int64_t bestOf(const RankedList& list, const std::vector<std::int64_t>& weights,
                             const std::array<std::int64_t, 9>& carries, const std::vector<std::int64_t>& need,
                             std::int64_t none);

 private:
  const SearchContext& context_;
  const std::vector<std::vector<std::int64_t>>& options_;
  BoundWeightings weights_;
  // Per weighting: what a slot of each cell carries with every level counted whole, and per depth
  // the sum over the parts from there on of the most one candidate brings counted so (a quick
  // count that rules out much of what the full one does, without reading a candidate).
  std::vector<std::array<std::int64_t, 9>> wholeCarries_;
  std::vector<std::vector<std::int64_t>> wholeFrom_;
  // Per weighting and depth, the part's options ranked.
  std::vector<std::vector<RankedList>> ranked_;
};
