#include "domain/buildsim/engine/solve_bound.h"

#include <algorithm>
#include <array>

namespace {

// The missing levels that need a slot of size t or larger, from those whose smallest size is t.
std::array<std::int64_t, 4> sizeAndLarger(const std::array<std::int64_t, 4>& bySmallest) {
  std::array<std::int64_t, 4> sums{};
  sums[3] = bySmallest[3];
  sums[2] = bySmallest[2] + sums[3];
  sums[1] = bySmallest[1] + sums[2];
  return sums;
}

}  // namespace

SolveBound::SolveBound(const std::vector<std::int64_t>& skillIds, std::vector<char> taken,
                       const std::vector<const GemPrepareData*>& decorations)
    : taken_(std::move(taken)) {
  smallest_.assign(skillIds.size(), 4);
  missing_.resize(skillIds.size());
  auto indexOf = [&](std::int64_t id) {
    const auto it = std::find(skillIds.begin(), skillIds.end(), id);
    return id == 0 || it == skillIds.end() ? -1 : static_cast<int>(it - skillIds.begin());
  };
  for (const GemPrepareData* decor : decorations) {
    Decor d;
    // The solver places a decoration of no slot kind, or larger than size 3, nowhere.
    if (decor->decorType != 0 && decor->decorType != 1) continue;
    d.kind = static_cast<int>(decor->decorType);
    const std::int64_t size = std::max<std::int64_t>(decor->gemSize, 1);
    if (size > 3) continue;
    d.size = static_cast<int>(size);
    const std::array<std::int64_t, 2> ids{decor->skillId1, decor->skillId2};
    const std::array<std::int64_t, 2> levels{decor->skillLevel1, decor->skillLevel2};
    for (std::size_t k = 0; k < 2; ++k) {
      const int index = indexOf(ids[k]);
      if (index < 0 || levels[k] <= 0) continue;
      d.skill[k] = index;
      d.level[k] = levels[k];
      auto& smallest = smallest_[static_cast<std::size_t>(index)];
      smallest = std::min(smallest, d.size);
    }
    if (d.skill[0] >= 0 || d.skill[1] >= 0) decors_.push_back(d);
  }
  for (const Decor& d : decors_) {
    for (std::size_t t = 1; t <= 3; ++t) {
      std::int64_t carried = 0;
      for (std::size_t k = 0; k < 2; ++k) {
        if (d.skill[k] >= 0 && smallest_[static_cast<std::size_t>(d.skill[k])] >= static_cast<int>(t))
          carried += d.level[k];
      }
      for (std::size_t z = static_cast<std::size_t>(d.size); z <= 3; ++z) {
        auto& cell = fits_[t][static_cast<std::size_t>(d.kind)][z];
        cell = std::max(cell, carried);
      }
    }
  }
  for (std::size_t i = 0; i < taken_.size(); ++i) {
    if (!taken_[i]) continue;
    if (smallest_[i] > 3) {
      unserved_.push_back(i);
    } else {
      sized_.push_back({i, static_cast<std::size_t>(smallest_[i])});
    }
  }
  for (std::size_t t = 1; t <= 3; ++t) {
    for (std::size_t kind = 0; kind < 2; ++kind) {
      for (std::size_t z = t; z <= 3; ++z) {
        if (fits_[t][kind][z] != 0) room_[t].push_back({kind, z, fits_[t][kind][z]});
        cellFits_[t][kind == 0 ? z + 4 : z] = fits_[t][kind][z];
      }
    }
    for (std::size_t cell = 1; cell <= 8; ++cell) {
      if (cellFits_[t][cell] != 0) fitCells_[t][fitCellCount_[t]++] = static_cast<std::uint8_t>(cell);
    }
  }
}

bool SolveBound::quicklyRulesOut(const std::vector<std::int64_t>& need,
                                 const Solver::FreeSlots& slots) const {
  // Every final phase asks, so the missing levels are first added up by their skill's smallest
  // size; needBySize[t] is then the sum over the sizes t and larger.
  for (const std::size_t i : unserved_) {
    if (need[i] > 0) return false;
  }
  std::array<std::int64_t, 4> bySmallest{};
  for (const SizedSkill& skill : sized_) {
    const std::int64_t missing = need[skill.index];
    if (missing > 0) bySmallest[skill.smallest] += missing;
  }
  const std::array<std::int64_t, 4> needBySize = sizeAndLarger(bySmallest);
  for (std::size_t t = 1; t <= 3; ++t) {
    if (needBySize[t] == 0) continue;
    // Cells whose decorations hold nothing counted at t add nothing.
    std::int64_t room = 0;
    for (const RoomCell& cell : room_[t]) {
      const std::int64_t free = slots[cell.kind][cell.size];
      if (free > 0) room += free * cell.fits;
    }
    if (needBySize[t] > room) return true;
  }
  return false;
}

bool SolveBound::quicklyRulesOutInCells(const std::vector<std::int64_t>& need, const std::int64_t* minus,
                                        const std::array<std::int64_t, 9>& cells) const {
  // Every final phase asks first: as quicklyRulesOut, with the weapon phase's levels taken off
  // here and the slots read off the cells.
  const std::int64_t* missing = need.data();
  for (const std::size_t i : unserved_) {
    if (missing[i] - (minus ? minus[i] : 0) > 0) return false;
  }
  std::array<std::int64_t, 4> bySmallest{};
  if (minus) {
    for (const SizedSkill& skill : sized_) {
      const std::int64_t m = missing[skill.index] - minus[skill.index];
      if (m > 0) bySmallest[skill.smallest] += m;
    }
  } else {
    for (const SizedSkill& skill : sized_) {
      const std::int64_t m = missing[skill.index];
      if (m > 0) bySmallest[skill.smallest] += m;
    }
  }
  const std::array<std::int64_t, 4> needBySize = sizeAndLarger(bySmallest);
  for (std::size_t t = 1; t <= 3; ++t) {
    if (needBySize[t] == 0) continue;
    // Cells whose slots hold nothing counted at t add nothing.
    const auto& fits = cellFits_[t];
    std::int64_t room = 0;
    for (std::size_t k = 0; k < fitCellCount_[t]; ++k) {
      const std::size_t cell = fitCells_[t][k];
      const std::int64_t free = cells[cell];
      if (free > 0) room += free * fits[cell];
    }
    if (needBySize[t] > room) return true;
  }
  return false;
}

bool SolveBound::rulesOut(const std::vector<std::int64_t>& need, const Solver::FreeSlots& slots) const {
  // needBySize[t]: the missing levels of the skills whose decorations are all of size t or more.
  std::array<std::int64_t, 4> needBySize{};
  bool any = false;
  for (std::size_t i = 0; i < missing_.size(); ++i) {
    const std::int64_t missing = taken_[i] && need[i] > 0 ? need[i] : 0;
    missing_[i] = missing;
    if (missing == 0) continue;
    // A skill no decoration serves: the solver itself answers (and says why).
    if (smallest_[i] > 3) return false;
    any = true;
    for (int t = 1; t <= smallest_[i]; ++t) needBySize[static_cast<std::size_t>(t)] += missing;
  }
  if (!any) return false;

  // best[t][kind][z]: the most levels of those skills one decoration of size z carries.
  std::array<std::array<std::array<std::int64_t, 4>, 2>, 4> best{};
  for (const Decor& d : decors_) {
    std::array<std::int64_t, 4> carried{};
    for (std::size_t k = 0; k < 2; ++k) {
      if (d.skill[k] < 0) continue;
      const auto skill = static_cast<std::size_t>(d.skill[k]);
      const std::int64_t counted = std::min(d.level[k], missing_[skill]);
      if (counted <= 0) continue;
      for (int t = 1; t <= smallest_[skill]; ++t) carried[static_cast<std::size_t>(t)] += counted;
    }
    for (std::size_t t = 1; t <= 3; ++t) {
      auto& cell = best[t][static_cast<std::size_t>(d.kind)][static_cast<std::size_t>(d.size)];
      cell = std::max(cell, carried[t]);
    }
  }
  for (std::size_t t = 1; t <= 3; ++t) {
    if (needBySize[t] == 0) continue;
    std::int64_t room = 0;
    for (std::size_t kind = 0; kind < 2; ++kind) {
      // A slot of size z takes every decoration of size z or less.
      std::int64_t fits = 0;
      for (std::size_t z = 1; z <= 3; ++z) {
        fits = std::max(fits, best[t][kind][z]);
        if (z >= t) room += std::max<std::int64_t>(slots[kind][z], 0) * fits;
      }
    }
    if (needBySize[t] > room) return true;
  }
  return false;
}
