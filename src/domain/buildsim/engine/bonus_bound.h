// The count that tells the bonus stage of the complete search that a branch holds no choice it
// records: every such choice has four or more armour pieces with skill 111 (the bonus pieces),
// one of them at least a piece that gives only that skill, and is completed by decorations.
//
// For each number b of bonus pieces the open parts may add (enough for the bonus with those
// placed), the missing levels once that bonus lowers them (only for skills an armour piece placed
// or still to choose carries) must be at most what the slots already there and the open parts,
// b pieces among them, bring at most, in each weighting of BoundWeightings. First a quick count
// with every level and slot counted whole (made once per search), then the full one with each
// skill counted up to what is still missing, part by part with the best option of each kind (any,
// a bonus piece, a piece that gives only skill 111), as CompletionBound counts a part; the
// weightings and the options of any kind are the completion bound's over the same parts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/buildsim/engine/bound_weightings.h"
#include "domain/buildsim/engine/completion_bound.h"
#include "domain/buildsim/engine/search_context.h"

class BonusBound {
 public:
  // `options`: per open part, in the order the parts are chosen, the candidates (list indices) it
  // may take; `bonusOnly`: per part and option, a piece that gives only skill 111. With
  // `slotOnlyPieces`, an armour option without a wanted skill (a piece of its slots), and no gear
  // for an armour part, count as bonus pieces too: a count for the gear of a search before the
  // bonus stage, which lacks the pieces that give only skill 111 (each has no wanted skill and
  // the slots of such an option, or none).
  // `bound`: the completion bound over the same options.
  BonusBound(const CompletionBound& bound, const SearchContext& context,
             const std::vector<std::vector<std::int64_t>>& options,
             const std::vector<std::vector<int>>& bonusOnly, bool slotOnlyPieces = false);

  // Whether no choice for the parts from `depth` on gives the gears placed now four or more bonus
  // pieces and is completed by decorations; with `needsBonusOnly`, no such choice that also places
  // a piece that gives only skill 111. `mayCarry`: per wanted skill, an armour part from `depth` on
  // has an option that carries it.
  bool rulesOut(std::size_t depth, const std::vector<char>& mayCarry, bool needsBonusOnly);

 private:
  static constexpr std::int64_t kUnreachable = -1;
  using RankedList = CompletionBound::RankedList;
  // The options of any kind are the completion bound's; these are the bonus pieces and the pieces
  // that give only skill 111.
  enum Kind : std::size_t { kPiece, kBonusOnly, kKinds };

  bool quickRulesOut(std::size_t depth, std::size_t count, std::size_t weighting, std::int64_t missing) const;

  const CompletionBound& bound_;
  const SearchContext& context_;
  std::size_t parts_ = 0;
  // Bonus counts past the last that lowers a need count as that one.
  std::size_t counts_ = 1;
  // Per depth, the most bonus pieces the parts from there on can add, and whether no gear for
  // the part counts as a piece (slotOnlyPieces, an armour part).
  std::vector<std::size_t> piecesFrom_;
  std::vector<char> nonePiece_;
  // Per weighting, per depth and count b: the most the parts from the depth on bring, counted
  // whole, with at least b bonus pieces among them (kUnreachable when they cannot add that many).
  std::vector<std::vector<std::int64_t>> wholeBest_;
  // Per weighting, per depth, per kind.
  std::vector<std::vector<std::array<RankedList, kKinds>>> ranked_;
  std::vector<std::int64_t> noLevels_;
  std::vector<std::int64_t> need_;
};
