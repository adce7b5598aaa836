/*
 * Picks the recipe an item card shows: the first related "itemrecipe" row whose "item_id" equals
 * the item's id, copied into an ItemMixPick.
 */
#include "domain/wiki/values/item_mix_values.h"

#include <variant>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/entry_row.h"
#include "domain/gamedata/row_values.h"

ItemMixPick ItemMixValues::pick(const DataTDRow& item) {
  ItemMixPick out;
  const std::vector<DataTDRow*>* recipes = item.related("itemrecipe");
  if (recipes == nullptr || recipes->empty()) return out;
  // At least one related recipe exists from here on, so a miss now reads as noMatch, not
  // noRecipes.
  out.kind = ItemMixPick::Kind::noMatch;
  const std::int64_t itemId = EntryRow(item).id();
  for (const DataTDRow* recipe : *recipes) {
    const TdValue* product = recipe->getField("item_id");
    const auto* productId = product ? std::get_if<std::int64_t>(product) : nullptr;
    if (productId == nullptr || *productId != itemId) continue;
    out.kind = ItemMixPick::Kind::recipe;
    if (const TdValue* inputs = recipe->getField("item_ids")) {
      if (const auto* list = std::get_if<TdIntList>(inputs)) out.inputIds.assign(list->begin(), list->end());
    }
    // One count of 1 per input id; a recipe whose "item_ids" is missing or not an int list leaves
    // both input lists empty.
    out.inputCounts.assign(out.inputIds.size(), 1);
    out.outputIds = {*productId};
    out.outputCounts = {rowread::intOr0(*recipe, "_Num")};
    return out;
  }
  return out;
}
