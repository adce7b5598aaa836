/*
 * Turns a cell's connector flags into digit texts, one digit per set flag in index order: left
 * flags [1] and [3] give "24", and around [0] alone gives "2".
 */
#include "domain/gamedata/weapon_tree_grid.h"

std::optional<std::string> WeaponTreeGrid::getLeft() const {
  std::string digits;
  for (int i = 0; i < 4; ++i) {
    if (left[static_cast<std::size_t>(i)] != 0) digits += static_cast<char>('1' + i);
  }
  if (digits.empty()) return std::nullopt;
  return digits;
}

std::optional<std::string> WeaponTreeGrid::getAround() const {
  std::string digits;
  for (int i = 0; i < 2; ++i) {
    if (around[static_cast<std::size_t>(i)] != 0) digits += static_cast<char>('2' + i);
  }
  if (digits.empty()) return std::nullopt;
  return digits;
}
