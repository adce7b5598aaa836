/*
 * Turns one weapon row and a handicraft level into the seven fixed sharpness cells. The row's
 * base, skilled and added lists are passed to calcSharpness unchanged.
 */
#include "domain/wiki/pages/weapon/sharpness_cells.h"

#include <vector>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/sharpness.h"
#include "domain/gamedata/weapon_row.h"

std::array<std::int64_t, 7> SharpnessCells::at(const DataTDRow& weapon, std::int64_t level) {
  const TdIntList& base = WeaponRow::sharpnessBase(weapon);
  const std::vector<std::int64_t> skilled = WeaponRow::sharpnessSkilled(weapon);
  const SharpnessResult result = calcSharpness(base, skilled, level, WeaponRow::sharpnessAdded(weapon));
  std::array<std::int64_t, 7> cells{};
  // At most seven segments are copied. Cells past the result's segments keep the 0 of the
  // value-initialised array, and extra segments are dropped.
  for (std::size_t i = 0; i < cells.size() && i < result.segments.size(); ++i) cells[i] = result.segments[i];
  return cells;
}

std::string SharpnessCells::captionSuffix(std::int64_t level) {
  return level == 0 ? std::string() : "+" + std::to_string(level * 10);
}
