/*
 * Reads the rarity and sort-order cells of an armour-series row.
 */
#include "domain/gamedata/armor_series_row.h"

std::int64_t ArmorSeriesRow::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

StoredCell ArmorSeriesRow::order(const DataTDRow& row) {
  return rowread::stored(row, "_SortId");
}
