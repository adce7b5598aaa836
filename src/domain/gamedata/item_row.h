// Typed accessors of items ("itemdata" rows).
#pragma once

#include <cstdint>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/row_values.h"

class ItemRow {
 public:
  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "_TextType" − 1.
  static std::int64_t type(const DataTDRow& row);
  static std::int64_t buyPrice(const DataTDRow& row);
  static std::int64_t sellPrice(const DataTDRow& row);
  static std::int64_t maxNum(const DataTDRow& row);
  static std::int64_t maxNumOtomo(const DataTDRow& row);
  // The game colour whose id is "_IconColor".
  static GameColor color(const DataTDRow& row);
  // "img_icon_item/img_icon_item_" + "_IconType" ("_EquipIcon" when "_IconType" is 0), tinted
  // with the game colour of "_IconColor".
  static AssetImageRef icon(const DataTDRow& row);
};
