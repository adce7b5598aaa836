/*
 * Builds per weighting and part the suffix maximum of what one candidate from each start on
 * brings, then tests a level of the gear walk against it. The constructor fills the tables back to
 * front; rulesOut reads the column at the clamped start and, for each weighting, compares the
 * weighted missing levels with what the slot cells carry plus each empty part's best. need_ is
 * scratch that rulesOut overwrites.
 */
#include "domain/buildsim/engine/walk_bound.h"

#include <algorithm>

WalkBound::WalkBound(const SearchContext& context, const std::vector<std::int64_t>& parts)
    : rowLength_(parts.size() + 1) {
  const BoundWeightings weights(context);
  weightings_ = weights.weightings;
  for (const auto& w : weightings_) carries_.push_back(weights.carries(w, nullptr));
  // The last column (rowLength_ - 1) stays 0: past the list's end no candidate brings anything.
  best_.assign(weightings_.size() * kParts * rowLength_, 0);
  bonus_.assign(kParts * rowLength_, 0);
  noLevels_.assign(context.wanted().size(), 0);
  // Entry s first copies s + 1, so it ends as the maximum over candidates s on; part-0 candidates
  // bringing 5 then 2 give the column 5, 2, 0.
  for (std::size_t s = parts.size(); s-- > 0;) {
    for (std::size_t p = 0; p < kParts; ++p) {
      for (std::size_t w = 0; w < weightings_.size(); ++w)
        best_[(w * kParts + p) * rowLength_ + s] = best_[(w * kParts + p) * rowLength_ + s + 1];
      bonus_[p * rowLength_ + s] = bonus_[p * rowLength_ + s + 1];
    }
    // A candidate with no part keeps the copied values and adds nothing.
    if (parts[s] < 0 || parts[s] >= static_cast<std::int64_t>(kParts)) continue;
    const auto p = static_cast<std::size_t>(parts[s]);
    const auto& info = context.candidate(s);
    for (std::size_t w = 0; w < weightings_.size(); ++w) {
      auto& best = best_[(w * kParts + p) * rowLength_ + s];
      best = std::max(best, BoundWeightings::brings(info, weightings_[w], carries_[w], nullptr));
    }
    auto& bonus = bonus_[p * rowLength_ + s];
    bonus = std::max(bonus, info.bonusPieces);
  }
}

bool WalkBound::rulesOut(const SearchContext& context, std::int64_t start, unsigned filledMask) {
  // Any start past the end maps to the all-zero column.
  const auto s =
      static_cast<std::size_t>(std::clamp<std::int64_t>(start, 0, static_cast<std::int64_t>(rowLength_) - 1));
  std::int64_t extraBonus = 0;
  for (std::size_t p = 0; p < kParts; ++p) {
    if (!(filledMask >> p & 1u)) extraBonus += bonus_[p * rowLength_ + s];
  }
  context.needsWith(noLevels_, extraBonus, need_);
  const auto& cells = context.cells();
  for (std::size_t w = 0; w < weightings_.size(); ++w) {
    const auto& weights = weightings_[w];
    std::int64_t missing = 0;
    for (std::size_t i = 0; i < need_.size(); ++i) missing += weights[i] * need_[i];
    // Nothing missing under this weighting, so it cannot rule out.
    if (missing == 0) continue;
    std::int64_t most = 0;
    for (std::size_t c = 1; c < cells.size(); ++c) most += cells[c] * carries_[w][c];
    for (std::size_t p = 0; p < kParts; ++p) {
      if (!(filledMask >> p & 1u)) most += best_[(w * kParts + p) * rowLength_ + s];
    }
    // One weighting that falls short is enough.
    if (most < missing) return true;
  }
  return false;
}
