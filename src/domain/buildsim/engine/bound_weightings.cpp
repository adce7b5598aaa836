#include "domain/buildsim/engine/bound_weightings.h"

#include <algorithm>

BoundWeightings::BoundWeightings(const SearchContext& context) {
  const auto& wanted = context.wanted();
  // Per wanted skill: the kinds of slot its decorations take (bit 0 weapon-type, bit 1
  // armour-type).
  std::vector<int> kinds(wanted.size(), 0);
  for (const auto& skill : wanted) {
    for (const auto& [decor, allowance] : skill.decors) {
      if (!decor || allowance <= 0 || decor->gemSize > 4 || (decor->decorType != 0 && decor->decorType != 1))
        continue;
      Decor d;
      d.kind = decor->decorType == 0 ? 0 : 1;
      d.size = static_cast<int>(std::max<std::int64_t>(decor->gemSize, 1));
      for (const auto& [skillId, level] :
           {std::pair{decor->skillId1, decor->skillLevel1}, std::pair{decor->skillId2, decor->skillLevel2}}) {
        const int index = skillId == 0 ? -1 : context.wantedIndexOf(skillId);
        if (index >= 0 && level > 0) d.gives.emplace_back(index, level);
      }
      for (const auto& [index, level] : d.gives) kinds[static_cast<std::size_t>(index)] |= 1 << d.kind;
      // A decoration listed under two wanted skills carries the same either way.
      if (!d.gives.empty()) decors.push_back(std::move(d));
    }
  }
  weightings.emplace_back(wanted.size(), 1);
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<std::int64_t> weights(wanted.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if ((kinds[i] & ~(1 << kind)) == 0) {
        weights[i] = 1;
        any = true;
      }
    }
    if (any && weights != weightings.front()) weightings.push_back(std::move(weights));
  }
  // And every skill by the fewest slot sizes one level of it takes: a small slot then carries
  // little of a skill whose decorations are large.
  std::vector<double> sizePerLevel(wanted.size(), 100.0);
  for (const Decor& d : decors) {
    for (const auto& [index, level] : d.gives) {
      auto& best = sizePerLevel[static_cast<std::size_t>(index)];
      best = std::min(best, static_cast<double>(d.size) / static_cast<double>(level));
    }
  }
  // In twelfths, so that a size over a level of 1 to 4 is a whole number.
  std::vector<std::int64_t> bySize(wanted.size(), 0);
  for (std::size_t i = 0; i < wanted.size(); ++i)
    bySize[i] = static_cast<std::int64_t>(sizePerLevel[i] * 12 + 0.5);
  weightings.push_back(std::move(bySize));

  for (const auto& weights : weightings) {
    auto& cells = ranked_.emplace_back();
    for (std::size_t k = 0; k < decors.size(); ++k) {
      std::int64_t whole = 0;
      for (const auto& [index, level] : decors[k].gives) whole += weights[static_cast<std::size_t>(index)] * level;
      cells[decors[k].cell()].push_back({whole, k});
    }
    for (auto& list : cells) {
      std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) { return a.whole > b.whole; });
    }
  }
}

std::array<std::int64_t, 9> BoundWeightings::carriesOf(std::size_t weighting,
                                                       const std::vector<std::int64_t>& need) const {
  const auto& weights = weightings[weighting];
  std::array<std::int64_t, 9> out{};
  for (std::size_t cell = 1; cell < out.size(); ++cell) {
    std::int64_t best = 0;
    for (const Ranked& entry : ranked_[weighting][cell]) {
      if (entry.whole <= best) break;
      std::int64_t carried = 0;
      for (const auto& [index, level] : decors[entry.decor].gives) {
        const auto i = static_cast<std::size_t>(index);
        carried += weights[i] * std::min(level, need[i]);
      }
      best = std::max(best, carried);
    }
    out[cell] = best;
  }
  // A larger slot takes whatever a smaller one of its kind takes.
  for (std::size_t size = 2; size <= 4; ++size) {
    out[size] = std::max(out[size], out[size - 1]);
    out[size + 4] = std::max(out[size + 4], out[size + 3]);
  }
  return out;
}

std::array<std::int64_t, 9> BoundWeightings::carries(const std::vector<std::int64_t>& weights,
                                                     const std::vector<std::int64_t>* need) const {
  std::array<std::int64_t, 9> out{};
  for (const Decor& d : decors) {
    std::int64_t carried = 0;
    for (const auto& [index, level] : d.gives) {
      const auto i = static_cast<std::size_t>(index);
      carried += weights[i] * (need ? std::min(level, (*need)[i]) : level);
    }
    auto& cell = out[d.cell()];
    cell = std::max(cell, carried);
  }
  // A larger slot takes whatever a smaller one of its kind takes.
  for (std::size_t size = 2; size <= 4; ++size) {
    out[size] = std::max(out[size], out[size - 1]);
    out[size + 4] = std::max(out[size + 4], out[size + 3]);
  }
  return out;
}
