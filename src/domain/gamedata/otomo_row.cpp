/*
 * Reads companion weapon and armour rows. Rarity and icons go through the first related series
 * row, and craft materials through the first recipe row. Attack, element and defence come back as
 * stored cells, unchanged.
 */
#include "domain/gamedata/otomo_row.h"

#include <variant>

#include "domain/gamedata/cell_read.h"

std::int64_t OtomoRow::rarity(const DataTDRow& row) {
  return rowread::rarity(rowread::firstRelated(row, "otomoequipseriesdata"));
}

std::int64_t OtomoRow::index(const DataTDRow& row) {
  return cellInt(row, "_Index");
}

std::int64_t OtomoRow::craftMatId(const DataTDRow& row, int i) {
  const DataTDRow* recipe = rowread::firstRelatedOrNull(row, "otomoequiprecipe");
  // Without a recipe row, every index i gives 0.
  return recipe == nullptr ? 0 : rowread::intAt(*recipe, "item_ids", i);
}

StoredCell OtomoRow::weaponDefense(const DataTDRow& row) {
  return rowread::stored(row, "_Defense");
}

StoredCell OtomoRow::armorDefence(const DataTDRow& row) {
  // Armour defence reads the same "_Defense" column as weapons.
  return weaponDefense(row);
}

std::int64_t OtomoRow::armorResist(const DataTDRow& row, int i) {
  return rowread::intAt(row, "_AttributeResist", i);
}

AssetImageRef OtomoRow::armorIcon(const DataTDRow& row) {
  // Needs a related series row, because rarity throws without one.
  return otomoArmorIconRef(cellInt(row, "_EquipCategory"), rarity(row));
}

std::optional<std::int64_t> OtomoRow::weaponType(const DataTDRow& row) {
  const TdValue* cell = row.getField("_AttackType");
  const auto* v = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (v == nullptr) return std::nullopt;
  if (*v == -1988329088) return 1;
  if (*v == -624664832) return 2;
  return std::nullopt;
}

std::array<StoredCell, 2> OtomoRow::weaponAttack(const DataTDRow& row) {
  return {rowread::stored(row, "_MeleeAttack"), rowread::stored(row, "_RangeAttack")};
}

std::array<StoredCell, 2> OtomoRow::weaponElement(const DataTDRow& row) {
  return {rowread::stored(row, "_Attribute"), rowread::stored(row, "_AttributeValue")};
}

AssetImageRef OtomoRow::weaponIcon(const DataTDRow& row) {
  // Passes the raw "_AttackType" value, not the 1 or 2 that weaponType maps it to.
  return otomoWeaponIconRef(cellInt(row, "_AttackType"), rarity(row));
}
