/*
 * Each accessor hands its column to a shared row reader. Only decorType checks the cell itself,
 * and it maps anything unexpected to −1 instead of failing.
 */
#include "domain/gamedata/decor_row.h"

#include <variant>

#include "domain/gamedata/cell_read.h"

std::int64_t DecorRow::skillId(const DataTDRow& row, int i) {
  return rowread::intAt(row, "skill_id", i);
}

std::int64_t DecorRow::skillLevel(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_SkillLevel", i);
}

std::int64_t DecorRow::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

StoredCell DecorRow::size(const DataTDRow& row) {
  return rowread::stored(row, "_SlotLevelAcc");
}

std::int64_t DecorRow::decorType(const DataTDRow& row) {
  const TdValue* cell = row.getField("_AccessoryType");
  // A missing column and a non-integer cell both end as null here, so both give −1.
  const auto* v = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (v == nullptr) return -1;
  if (*v == -1638455296) return 0;
  if (*v == 1842954880) return 1;
  return -1;
}

GameColor DecorRow::color(const DataTDRow& row) {
  // cellInt throws TypeError if "_IconColor" is missing or is not an integer.
  return GameColorResolver::resolve(cellInt(row, "_IconColor"));
}

StoredCell DecorRow::price(const DataTDRow& row) {
  return rowread::stored(row, "_Price");
}
