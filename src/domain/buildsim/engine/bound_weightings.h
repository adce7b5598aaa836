// What the gear bounds count missing levels against: the decorations the wanted skills may take
// (their slot kind and size, and the wanted levels each carries) and the weightings of the wanted
// skills the counts are made in.
//
// Weightings: every skill alike; per kind of slot, only the skills whose decorations all take that
// kind (or that have none), so weapon-type slots cannot make up for armour skills; and every skill
// by the fewest slot sizes one level of it takes, so small slots cannot make up for large
// decorations.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/search_context.h"

struct BoundWeightings {
  struct Decor {
    // 0 weapon-type, 1 armour-type; the smallest slot size it fits (1-4).
    int kind = 0;
    int size = 1;
    // Wanted index and level of each wanted skill it carries.
    std::vector<std::pair<int, std::int64_t>> gives;
    // Its slot cell as SearchContext counts them: 1-4 armour-type sizes, 5-8 weapon-type sizes.
    std::size_t cell() const { return static_cast<std::size_t>(size + (kind == 0 ? 4 : 0)); }
  };

  explicit BoundWeightings(const SearchContext& context);

  // Per slot cell, the most weighted levels one decoration that fits a slot of the cell carries,
  // each skill's levels counted up to `need` (by wanted index; all of them when null).
  std::array<std::int64_t, 9> carries(const std::vector<std::int64_t>& weights,
                                      const std::vector<std::int64_t>* need) const;
  // The same for weighting `weighting` and `need`, which the bounds ask at every branch: per cell
  // the decorations are read most first (counted whole) until none can carry more.
  std::array<std::int64_t, 9> carriesOf(std::size_t weighting, const std::vector<std::int64_t>& need) const;

  // The most weighted levels `info` brings: its own levels and what its slots carry (`carries`),
  // each skill's levels counted up to `need` (by wanted index; all of them when null). Inline: the
  // bounds call it for every option of every open part.
  static std::int64_t brings(const SearchContext::GearInfo& info, const std::vector<std::int64_t>& weights,
                             const std::array<std::int64_t, 9>& carries,
                             const std::vector<std::int64_t>* need) {
    std::int64_t out = 0;
    for (const int index : info.named) {
      const auto i = static_cast<std::size_t>(index);
      out += weights[i] * (need ? std::min(info.levels[i], (*need)[i]) : info.levels[i]);
    }
    for (std::size_t c = 1; c < info.cells.size(); ++c) out += info.cells[c] * carries[c];
    return out;
  }

  std::vector<Decor> decors;
  // Per weighting, a weight per wanted skill.
  std::vector<std::vector<std::int64_t>> weightings;

 private:
  // Per weighting and cell, the decorations of that cell with what each carries counted whole,
  // most first.
  struct Ranked {
    std::int64_t whole = 0;
    std::size_t decor = 0;
  };
  std::vector<std::array<std::vector<Ranked>, 9>> ranked_;
};
