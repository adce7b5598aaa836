/*
 * Reads item rows' cells into typed values. Counts and prices come straight from their columns,
 * the type is shifted down by one, and the colour and icon come from the icon cells.
 */
#include "domain/gamedata/item_row.h"

#include <variant>

#include "domain/gamedata/cell_read.h"

std::int64_t ItemRow::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

std::int64_t ItemRow::type(const DataTDRow& row) {
  return cellInt(row, "_TextType") - 1;
}

std::int64_t ItemRow::buyPrice(const DataTDRow& row) {
  return cellInt(row, "_BuyPrice");
}

std::int64_t ItemRow::sellPrice(const DataTDRow& row) {
  return cellInt(row, "_SellPrice");
}

std::int64_t ItemRow::maxNum(const DataTDRow& row) {
  return cellInt(row, "_MaxCount");
}

std::int64_t ItemRow::maxNumOtomo(const DataTDRow& row) {
  return cellInt(row, "_OtomoMax");
}

GameColor ItemRow::color(const DataTDRow& row) {
  return GameColorResolver::resolve(cellInt(row, "_IconColor"));
}

AssetImageRef ItemRow::icon(const DataTDRow& row) {
  const TdValue* iconType = row.getField("_IconType");
  // The equip icon is chosen only when _IconType holds the integer 0; a missing or non-integer
  // cell names the asset from _IconType itself.
  const auto* typeValue = iconType == nullptr ? nullptr : std::get_if<std::int64_t>(iconType);
  const bool equipIcon = typeValue != nullptr && *typeValue == 0;
  const std::string part = rowread::assetNamePart(row, equipIcon ? "_EquipIcon" : "_IconType");
  // The tint comes from the same _IconColor id that color() resolves.
  return {"img_icon_item/img_icon_item_" + part, ImageTint::gameColor(cellInt(row, "_IconColor"))};
}
