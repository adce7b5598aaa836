// Typed accessors of armour pieces ("armordata" rows). A piece's series row hangs on it under
// "armorseriesdata", its recipe rows under "armorrecipedata".
#pragma once

#include <cstdint>

#include "domain/gamedata/row_values.h"

class ArmorRow {
 public:
  // "_PartsType": the armour part, 0 to 4.
  static std::int64_t armorType(const DataTDRow& row);
  // "rel_series_id": the id of the piece's armour series.
  static std::int64_t seriesId(const DataTDRow& row);
  // 18 − "_Rare" of the first related series row, whatever the piece's own row holds. A piece
  // without a series row prints its id to the console, then raises TypeError.
  static std::int64_t rarity(const DataTDRow& row);
  static std::int64_t defence(const DataTDRow& row);
  // Element i (0 to 4) of "_Resistance".
  static std::int64_t resist(const DataTDRow& row, int i);
  // "_SlotLevel": the three slot sizes, 0 for none (the row's own cell).
  static StoredCell slots(const DataTDRow& row);
  // Element i (0 to 6) of "skill_id" / "_SkillLevel"; id 0 marks an empty entry.
  static std::int64_t skillId(const DataTDRow& row, int i);
  static std::int64_t skillLevel(const DataTDRow& row, int i);
  // Element i of "item_ids" of the first related recipe row; 0 without one, so the armour page
  // hides its crafting section as it does for talismans and companion gear.
  static std::int64_t craftMatId(const DataTDRow& row, int i);
};
