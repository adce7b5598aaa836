// Typed accessors of the companion's gear: weapons ("otomoweapondata") and armour
// ("otomoarmordata") rows. Both carry their series row under "otomoequipseriesdata" and their
// recipe rows under "otomoequiprecipe".
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/row_values.h"

class OtomoRow {
 public:
  // Both kinds.
  // 18 − "_Rare" of the first related series row; RangeError without one.
  static std::int64_t rarity(const DataTDRow& row);
  // "_Index": the sort key of the companion lists.
  static std::int64_t index(const DataTDRow& row);
  // Element i of "item_ids" of the first related recipe row; 0 without one.
  static std::int64_t craftMatId(const DataTDRow& row, int i);
  // "_Defense".
  static StoredCell weaponDefense(const DataTDRow& row);

  // Armour.
  // The same read as weaponDefense.
  static StoredCell armorDefence(const DataTDRow& row);
  // Element i of "_AttributeResist".
  static std::int64_t armorResist(const DataTDRow& row, int i);
  // The companion armour icon of "_EquipCategory" (1 or 2), tinted by rarity.
  static AssetImageRef armorIcon(const DataTDRow& row);

  // Weapons.
  // "_AttackType": 1 (cutting) for −1988329088, 2 (blunt) for −624664832, none otherwise.
  static std::optional<std::int64_t> weaponType(const DataTDRow& row);
  // "_MeleeAttack", then "_RangeAttack", as stored.
  static std::array<StoredCell, 2> weaponAttack(const DataTDRow& row);
  // "_Attribute", then "_AttributeValue", as stored (the value is not scaled).
  static std::array<StoredCell, 2> weaponElement(const DataTDRow& row);
  // The companion weapon icon of "_AttackType", tinted by rarity.
  static AssetImageRef weaponIcon(const DataTDRow& row);
};
