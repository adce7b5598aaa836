// One cell of a weapon upgrade tree grid, with the connector flags the tree dialog draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct WeaponTreeGrid {
  std::int64_t row = 0;
  int col = 0;
  // Connector strip at the cell's left edge: [0] up to the top edge, [1] to the left edge,
  // [2] right towards the cell's weapon, [3] down to the bottom edge.
  std::array<int, 4> left{};
  // Line behind the weapon icon: [0] its left half, [1] its right half.
  std::array<int, 2> around{};
  // 0 for an empty cell.
  std::int64_t weaponId = 0;
  // 0 for a root or an empty cell.
  std::int64_t parentId = 0;

  // The digits 1–4 of the set `left` flags in order ("23", "14"); none when no flag is set. The
  // dialog picks its connector images by these texts.
  std::optional<std::string> getLeft() const;
  // The digits 2–3 of the set `around` flags in order ("2", "3", "23"); none when none is set.
  std::optional<std::string> getAround() const;

  friend bool operator==(const WeaponTreeGrid&, const WeaponTreeGrid&) = default;
};
