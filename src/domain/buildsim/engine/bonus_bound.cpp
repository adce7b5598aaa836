/*
 * Decides whether a branch of the bonus stage can still hold a choice it records, by comparing,
 * for each bonus count the open parts may add, the weighted levels still missing against the most
 * the placed slots and the open parts can bring. The constructor works out per-depth piece counts,
 * a table of whole values per weighting and per-part option lists ranked by kind. rulesOut then
 * tries each count, first with quickRulesOut over that table and then with a part-by-part pass
 * whose values are capped by what is still needed. The CompletionBound and SearchContext are held
 * by reference, so they must outlive this object.
 */
#include "domain/buildsim/engine/bonus_bound.h"

#include <algorithm>

BonusBound::BonusBound(const CompletionBound& bound, const SearchContext& context,
                       const std::vector<std::vector<std::int64_t>>& options,
                       const std::vector<std::vector<int>>& bonusOnly, bool slotOnlyPieces)
    : bound_(bound), context_(context), parts_(options.size()) {
  const auto pieces = [slotOnlyPieces](const SearchContext::GearInfo& info) -> std::int64_t {
    // An armour option with no named skill counts as one piece when slotOnlyPieces is set, even if
    // its bonusPieces is 0; every other option counts its own bonusPieces.
    return slotOnlyPieces && info.armour && info.named.empty() ? 1 : info.bonusPieces;
  };
  piecesFrom_.assign(parts_ + 1, 0);
  nonePiece_.assign(parts_, 0);
  // Parts are walked back to front so that piecesFrom_[d] can add to piecesFrom_[d + 1];
  // piecesFrom_[parts_] stays 0.
  for (std::size_t d = parts_; d-- > 0;) {
    std::int64_t part = 0;
    for (const std::int64_t i : options[d]) {
      const auto& info = context.candidate(static_cast<std::size_t>(i));
      part = std::max(part, pieces(info));
      nonePiece_[d] = nonePiece_[d] || (slotOnlyPieces && info.armour);
    }
    // A part whose empty choice counts as a piece adds exactly one piece, whatever its options'
    // counts.
    if (nonePiece_[d]) part = 1;
    piecesFrom_[d] = piecesFrom_[d + 1] + static_cast<std::size_t>(part);
  }
  // Past the bonus cap the bonus leaves nothing missing: more pieces count as that many.
  counts_ = std::min(piecesFrom_[0], static_cast<std::size_t>(context.bonusCap())) + 1;
  noLevels_.assign(context.wanted().size(), 0);

  const auto& weightings = bound.weightings();
  for (std::size_t w = 0; w < weightings.size(); ++w) {
    const auto& weights = weightings[w];
    const auto& carries = bound.wholeCarries(w);
    // best[d][b]: the most the parts from d on bring with at least b bonus pieces among them.
    std::vector<std::int64_t> best((parts_ + 1) * counts_, kUnreachable);
    // Past the last part nothing is brought and no pieces are added, so only count 0 is reachable;
    // every other count stays kUnreachable.
    best[parts_ * counts_] = 0;
    std::vector<std::array<RankedList, kKinds>> ranked(parts_);
    for (std::size_t d = parts_; d-- > 0;) {
      for (std::size_t b = 0; b < counts_; ++b) {
        // No gear for this part (a piece, with slotOnlyPieces, for an armour part).
        std::int64_t value = best[(d + 1) * counts_ + (nonePiece_[d] && b > 0 ? b - 1 : b)];
        for (const std::int64_t i : options[d]) {
          const auto& info = context.candidate(static_cast<std::size_t>(i));
          const auto rest =
              static_cast<std::size_t>(std::max<std::int64_t>(static_cast<std::int64_t>(b) - pieces(info), 0));
          const std::int64_t below = best[(d + 1) * counts_ + rest];
          // Skips an option when the later parts cannot add the pieces it leaves.
          if (below == kUnreachable) continue;
          value = std::max(value, below + BoundWeightings::brings(info, weights, carries, nullptr));
        }
        best[d * counts_ + b] = value;
      }
      for (std::size_t o = 0; o < options[d].size(); ++o) {
        const auto& info = context.candidate(static_cast<std::size_t>(options[d][o]));
        const CompletionBound::Ranked entry{BoundWeightings::brings(info, weights, carries, nullptr), &info};
        // An option can be in both lists: kPiece when it counts any piece, kBonusOnly when its
        // bonusOnly flag is set.
        if (pieces(info) > 0) ranked[d][kPiece].push_back(entry);
        if (!bonusOnly.empty() && bonusOnly[d][o] != 0) ranked[d][kBonusOnly].push_back(entry);
      }
      for (RankedList& list : ranked[d]) {
        std::stable_sort(list.begin(), list.end(), [](const CompletionBound::Ranked& a, const CompletionBound::Ranked& b) {
          return a.whole > b.whole;
        });
      }
    }
    wholeBest_.push_back(std::move(best));
    ranked_.push_back(std::move(ranked));
  }
}

bool BonusBound::quickRulesOut(std::size_t depth, std::size_t count, std::size_t weighting,
                               std::int64_t missing) const {
  // The highest whole value reachable from depth with count pieces, plus what the placed slots
  // carry counted whole (cell 0 skipped). If even that is below missing, no choice can cover it.
  const std::int64_t best = wholeBest_[weighting][depth * counts_ + count];
  if (best == kUnreachable) return true;
  std::int64_t most = best;
  const auto& cells = context_.cells();
  for (std::size_t c = 1; c < cells.size(); ++c) most += cells[c] * bound_.wholeCarries(weighting)[c];
  return most < missing;
}

bool BonusBound::rulesOut(std::size_t depth, const std::vector<char>& mayCarry, bool needsBonusOnly) {
  const auto& weightings = bound_.weightings();
  const auto& cells = context_.cells();
  // Fewer than four pieces in all give no bonus: nothing below is new then.
  const auto first = static_cast<std::size_t>(std::max<std::int64_t>(4 - context_.bonusPieces(), 0));
  // When first exceeds last the loop never runs and the branch is ruled out. Example: 1 piece
  // placed and only 2 more possible.
  const std::size_t last = std::min(counts_ - 1, piecesFrom_[depth]);
  for (std::size_t b = first; b <= last; ++b) {
    context_.needsWith(noLevels_, static_cast<std::int64_t>(b), mayCarry, need_);
    bool possible = true;
    for (std::size_t w = 0; w < weightings.size() && possible; ++w) {
      const auto& weights = weightings[w];
      std::int64_t missing = 0;
      for (std::size_t i = 0; i < need_.size(); ++i) missing += weights[i] * need_[i];
      // A weighting with nothing missing cannot rule out this count, so the next weighting is
      // tried.
      if (missing == 0) continue;
      if (quickRulesOut(depth, b, w, missing)) {
        possible = false;
        break;
      }
      // Slot carries capped by need_: a slot counts only as much of a skill as is still missing,
      // which is tighter than the whole carries in the quick check.
      const auto carries = bound_.boundWeightings().carriesOf(w, need_);
      std::int64_t most = 0;
      for (std::size_t c = 1; c < cells.size(); ++c) most += cells[c] * carries[c];
      // dp[k][f]: the most the parts so far bring with k bonus pieces among them (counted up to
      // b) and, f, a piece that gives only skill 111.
      std::array<std::array<std::int64_t, 2>, 8> dp{};
      for (auto& row : dp) row = {kUnreachable, kUnreachable};
      dp[0][0] = 0;
      for (std::size_t d = depth; d < parts_; ++d) {
        const auto& lists = ranked_[w][d];
        // No gear brings 0 (and is a piece where nonePiece_ says so).
        const std::int64_t any = CompletionBound::bestOf(bound_.ranked(w, d), weights, carries, need_, 0);
        const std::int64_t piece =
            CompletionBound::bestOf(lists[kPiece], weights, carries, need_, nonePiece_[d] ? 0 : kUnreachable);
        const std::int64_t only = needsBonusOnly
                                      ? CompletionBound::bestOf(lists[kBonusOnly], weights, carries, need_, kUnreachable)
                                      : kUnreachable;
        std::array<std::array<std::int64_t, 2>, 8> next{};
        for (auto& row : next) row = {kUnreachable, kUnreachable};
        for (std::size_t k = 0; k <= b; ++k) {
          // Counts above b fold into b. Example: with b = 4, a fifth piece keeps k at 4.
          const std::size_t more = std::min(k + 1, b);
          for (std::size_t f = 0; f < 2; ++f) {
            const std::int64_t have = dp[k][f];
            if (have == kUnreachable) continue;
            next[k][f] = std::max(next[k][f], have + any);
            if (piece != kUnreachable) next[more][f] = std::max(next[more][f], have + piece);
            if (only != kUnreachable) next[more][1] = std::max(next[more][1], have + only);
          }
        }
        dp = next;
      }
      // With needsBonusOnly, only the states that placed a piece giving only skill 111 count.
      const std::int64_t best = needsBonusOnly ? dp[b][1] : std::max(dp[b][0], dp[b][1]);
      possible = best != kUnreachable && most + best >= missing;
    }
    // One count b that stays possible in every weighting is enough to keep the branch.
    if (possible) return false;
  }
  return true;
}
