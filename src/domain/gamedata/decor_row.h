// Typed accessors of decorations ("accessorydata" rows).
#pragma once

#include <cstdint>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/row_values.h"

class DecorRow {
 public:
  // Element i (0 or 1) of "skill_id" / "_SkillLevel".
  static std::int64_t skillId(const DataTDRow& row, int i);
  static std::int64_t skillLevel(const DataTDRow& row, int i);
  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "_SlotLevelAcc": the slot size the decoration needs.
  static StoredCell size(const DataTDRow& row);
  // 0 for the weapon-slot kind (−1638455296), 1 for the armour-slot kind (1842954880), −1 for any
  // other value and for none; never fails.
  static std::int64_t decorType(const DataTDRow& row);
  // The game colour whose id is "_IconColor".
  static GameColor color(const DataTDRow& row);
  // "_Price".
  static StoredCell price(const DataTDRow& row);
};
