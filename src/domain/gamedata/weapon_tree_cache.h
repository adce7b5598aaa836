// The weapon upgrade trees as ready-to-draw grids: per weapon type, rows of ten cells with the
// connector lines from each weapon to its parent, the series of each grid row, and where each
// weapon sits. Built from the "<type>tree" tables at every cache start-up; read-only after.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/buildsim/records/id_map.h"
#include "domain/gamedata/weapon_tree_grid.h"

using WeaponTreeRow = std::array<WeaponTreeGrid, 10>;

class WeaponTreeCache {
 public:
  // Per weapon type index: the grid rows.
  static std::vector<std::vector<WeaponTreeRow>> weaponTreeGrids;
  // Per weapon type index: one series id per grid row (the series of its leftmost weapon).
  static std::vector<std::vector<std::int64_t>> weaponTreeGroupIds;
  // Weapon id → {row, col} of its cell: weaponTreeGrids[type][row][col].
  static IdMap<std::array<std::int64_t, 2>> weaponCoordinates;

  // Rebuilds the three members. Sorts each tree table's rows by row, then column, in place (the
  // table's own order changes for every reader). Bad data raises an error before it is used: a
  // column outside 0–9 or a row that is not the next grid row (RangeError), a parent that no
  // tree row carries (RangeError), a cell of the wrong kind (TypeError). What was built before
  // the error stays.
  static void loadCache();
};
