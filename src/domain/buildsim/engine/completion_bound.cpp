/*
 * Precomputes, per weighting, each open part's candidates ranked by what they bring counted whole,
 * plus suffix sums of each part's best, so both checks can compare the weighted missing levels
 * with an upper bound from slots and remaining parts. quickRulesOut reads only those sums;
 * rulesOut tries it first, then recounts with carries fitted to `need`, reading ranked lists
 * lazily. `context` and `options` are kept by reference and must outlive the object.
 */
#include "domain/buildsim/engine/completion_bound.h"

#include <algorithm>

CompletionBound::CompletionBound(const SearchContext& context,
                                 const std::vector<std::vector<std::int64_t>>& options)
    : context_(context), options_(options), weights_(context) {
  for (const auto& weights : weights_.weightings) {
    const auto carries = weights_.carries(weights, nullptr);
    std::vector<std::int64_t> from(options_.size() + 1, 0);
    std::vector<RankedList> ranked(options_.size());
    // Parts go from last to first so from[d] can build on from[d + 1]; from[options.size()] stays
    // 0 and serves any depth at or past the end.
    for (std::size_t d = options_.size(); d-- > 0;) {
      for (const std::int64_t option : options_[d]) {
        const auto& info = context_.candidate(static_cast<std::size_t>(option));
        ranked[d].push_back({BoundWeightings::brings(info, weights, carries, nullptr), &info});
      }
      // The descending order is what lets bestOf stop early; a stable sort keeps equal options in
      // their input order.
      std::stable_sort(ranked[d].begin(), ranked[d].end(),
                       [](const Ranked& a, const Ranked& b) { return a.whole > b.whole; });
      // An empty part adds 0, since it may stay empty; parts whose best are 5, 3 and 0 give from =
      // {8, 3, 0, 0}.
      from[d] = from[d + 1] + (ranked[d].empty() ? 0 : ranked[d].front().whole);
    }
    wholeCarries_.push_back(carries);
    wholeFrom_.push_back(std::move(from));
    ranked_.push_back(std::move(ranked));
  }
}

bool CompletionBound::quickRulesOut(std::size_t depth, const std::vector<std::int64_t>& need,
                                    const std::array<std::int64_t, 9>& cells) const {
  const auto& weightings = weights_.weightings;
  for (std::size_t w = 0; w < weightings.size(); ++w) {
    std::int64_t missing = 0;
    for (std::size_t i = 0; i < need.size(); ++i) missing += weightings[w][i] * need[i];
    std::int64_t most = wholeFrom_[w][std::min(depth, options_.size())];
    // Cell 0 is never counted.
    for (std::size_t c = 1; c < cells.size(); ++c) most += cells[c] * wholeCarries_[w][c];
    if (most < missing) return true;
  }
  return false;
}

bool CompletionBound::rulesOut(std::size_t depth, const std::vector<std::int64_t>& need,
                               const std::array<std::int64_t, 9>& cells) {
  if (quickRulesOut(depth, need, cells)) return true;
  const auto& weightings = weights_.weightings;
  for (std::size_t w = 0; w < weightings.size(); ++w) {
    const auto& weights = weightings[w];
    std::int64_t missing = 0;
    for (std::size_t i = 0; i < need.size(); ++i) missing += weights[i] * need[i];
    if (missing == 0) continue;
    const auto carries = weights_.carriesOf(w, need);
    std::int64_t most = 0;
    for (std::size_t c = 1; c < cells.size(); ++c) most += cells[c] * carries[c];
    // A part may stay empty: it brings 0 at least.
    for (std::size_t d = depth; d < options_.size() && most < missing; ++d)
      most += bestOf(ranked_[w][d], weights, carries, need, 0);
    if (most < missing) return true;
  }
  return false;
}

std::int64_t CompletionBound::bestOf(const RankedList& list, const std::vector<std::int64_t>& weights,
                                     const std::array<std::int64_t, 9>& carries,
                                     const std::vector<std::int64_t>& need, std::int64_t none) {
  std::int64_t best = none;
  for (const Ranked& option : list) {
    // With best 4 and wholes 6, 4, 3, only the first option is read.
    if (option.whole <= best) break;
    best = std::max(best, BoundWeightings::brings(*option.info, weights, carries, &need));
  }
  return best;
}
