// Typed accessors of the game's fixed talismans ("amuletdata" rows).
#pragma once

#include <cstdint>

#include "domain/gamedata/row_values.h"

class AmuletRow {
 public:
  // Element i (0 to 2) of "skill_id" / "_SkillLevel".
  static std::int64_t skillId(const DataTDRow& row, int i);
  static std::int64_t skillLevel(const DataTDRow& row, int i);
  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "_Price".
  static std::int64_t price(const DataTDRow& row);
  // Element i of "item_ids" of the first related "amuletrecipedata" row; 0 without a recipe, so
  // the detail page hides its crafting section.
  static std::int64_t craftMatId(const DataTDRow& row, int i);
};
