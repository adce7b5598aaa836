/*
 * Reads talisman fields from an "amuletdata" row through the shared cell readers; only the
 * crafting material goes through a related recipe row.
 */
#include "domain/gamedata/amulet_row.h"

#include "domain/gamedata/cell_read.h"

std::int64_t AmuletRow::skillId(const DataTDRow& row, int i) {
  return rowread::intAt(row, "skill_id", i);
}

std::int64_t AmuletRow::skillLevel(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_SkillLevel", i);
}

std::int64_t AmuletRow::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

std::int64_t AmuletRow::price(const DataTDRow& row) {
  return cellInt(row, "_Price");
}

std::int64_t AmuletRow::craftMatId(const DataTDRow& row, int i) {
  const DataTDRow* recipe = rowread::firstRelatedOrNull(row, "amuletrecipedata");
  // Without a recipe, 0 is returned before any item lookup is made.
  return recipe == nullptr ? 0 : rowread::intAt(*recipe, "item_ids", i);
}
