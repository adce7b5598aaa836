// Typed accessors of armour pieces ("armordata" rows).
#pragma once

#include <cstdint>

class DataTDRow;

class ArmorRow {
 public:
  // `rel_series_id`: the id of the piece's armour series.
  static std::int64_t seriesId(const DataTDRow& row);
};
