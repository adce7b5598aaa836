/*
 * Reads armour-piece fields from an "armordata" row. Most are the row's own cells, while rarity
 * comes from the related series row and crafting materials from the related recipe row.
 */
#include "domain/gamedata/armor_row.h"

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/cell_read.h"

std::int64_t ArmorRow::armorType(const DataTDRow& row) {
  return cellInt(row, "_PartsType");
}

std::int64_t ArmorRow::seriesId(const DataTDRow& row) {
  return cellInt(row, "rel_series_id");
}

std::int64_t ArmorRow::rarity(const DataTDRow& row) {
  const DataTDRow* series = rowread::firstRelatedOrNull(row, "armorseriesdata");
  if (series == nullptr) {
    // The id is printed before the throw, so it reaches the console even if a caller catches the
    // TypeError.
    consolePrint(rowread::idText(row));
    throw TypeError("armour " + rowread::idText(row) + " has no series row");
  }
  return rowread::rarity(*series);
}

std::int64_t ArmorRow::defence(const DataTDRow& row) {
  return cellInt(row, "_Defense");
}

std::int64_t ArmorRow::resist(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_Resistance", i);
}

StoredCell ArmorRow::slots(const DataTDRow& row) {
  return rowread::stored(row, "_SlotLevel");
}

std::int64_t ArmorRow::skillId(const DataTDRow& row, int i) {
  return rowread::intAt(row, "skill_id", i);
}

std::int64_t ArmorRow::skillLevel(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_SkillLevel", i);
}

std::int64_t ArmorRow::craftMatId(const DataTDRow& row, int i) {
  const DataTDRow* recipe = rowread::firstRelatedOrNull(row, "armorrecipedata");
  // As for talismans, a piece without a recipe gives 0 before any item lookup.
  return recipe == nullptr ? 0 : rowread::intAt(*recipe, "item_ids", i);
}
