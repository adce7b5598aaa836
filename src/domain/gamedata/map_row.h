// Typed accessors of map markers ("map_markers" rows).
#pragma once

#include <string>

#include "domain/gamedata/row_values.h"

class MapRow {
 public:
  // The marker's icon name from "icon_id": camps (2000, 2001, folder "game/") and common items
  // (3000–3005, folder "items/") by a fixed table, below 1000 "item_icon_" + id (folder
  // "items/"); with `withFolder` the folder comes first. RangeError for an id of 1000 or more
  // outside the table.
  static std::string getIconName(const DataTDRow& row, bool withFolder = false);
};
