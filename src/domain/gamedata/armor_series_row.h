// Typed accessors of armour series ("armorseriesdata" rows).
#pragma once

#include <cstdint>

#include "domain/gamedata/row_values.h"

class ArmorSeriesRow {
 public:
  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "_SortId": the series' place in the armour-series list.
  static StoredCell order(const DataTDRow& row);
};
