// A quick count that tells a level of the gear walk that nothing below it can become a build, so
// it gives up its walk: the level may still place candidates from its start on, each into its
// part while the part is empty. For a weighting of the wanted skills (BoundWeightings), the
// weighted levels still missing must be at most what the slots already there can carry plus, per
// empty part, the most one remaining candidate of that part can bring (its own levels and what
// its slots can carry). A candidate's most is counted with every level whole (not capped at what
// is missing), so it depends only on the candidate and is kept per part and start as a suffix
// maximum over the list, made once per search: a test is a few sums. Every count is an upper
// bound of what gears and decorations give, so a level given up holds no build.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "domain/buildsim/engine/bound_weightings.h"
#include "domain/buildsim/engine/search_context.h"

class WalkBound {
 public:
  // `parts`: the part of each candidate of the list (out of 0-6 when it has none).
  WalkBound(const SearchContext& context, const std::vector<std::int64_t>& parts);

  // Whether no choice of candidates from `start` on, for the parts not in `filledMask`, completes
  // the gears the context holds now.
  bool rulesOut(const SearchContext& context, std::int64_t start, unsigned filledMask);

 private:
  static constexpr std::size_t kParts = SearchContext::kPositions;

  std::size_t rowLength_ = 0;
  std::vector<std::vector<std::int64_t>> weightings_;
  std::vector<std::array<std::int64_t, 9>> carries_;
  // best_[(w * kParts + p) * rowLength_ + s]: the most a candidate of part p from s on brings in
  // weighting w; bonus_[p * rowLength_ + s] whether one is a bonus piece.
  std::vector<std::int64_t> best_;
  std::vector<std::int64_t> bonus_;
  std::vector<std::int64_t> noLevels_;
  std::vector<std::int64_t> need_;
};
