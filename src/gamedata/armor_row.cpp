/*
 * Reads the armour series id cell of an armour row through cellInt.
 */
#include "gamedata/armor_row.h"

#include "gamedata/cell_read.h"

std::int64_t ArmorRow::seriesId(const DataTDRow& row) {
  return cellInt(row, "rel_series_id");
}
