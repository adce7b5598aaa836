/*
 * Filters for the item list. Each apply first checks the filter's chosen values and refuses when
 * they are missing or out of range; otherwise keepRows keeps the rows whose item data match. The
 * type filter maps its value through a fixed table and compares the result with the item's
 * "_TextType" less one. The mix filter looks at the item's related "itemrecipe" rows.
 */
#include "domain/filters/item_filters.h"

#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

// --- ItemTypeFilter -------------------------------------------------------------------------------

const std::vector<std::int64_t>& ItemTypeFilter::types() {
  static const std::vector<std::int64_t> kTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  return kTypes;
}

ListRows ItemTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  const auto& table = types();
  // The range check comes after hasValues(1), so values[0] exists by the time it is read.
  if (!hasValues(1)) return refuse("no item type chosen");
  if (values[0] < 0 || values[0] >= static_cast<std::int64_t>(table.size()))
    return refuse("item type out of range");
  // Example: value 3 picks table[3], which is 3, and that matches an item whose "_TextType" is 4.
  const std::int64_t type = table[static_cast<std::size_t>(values[0])];
  return keepRows(rows, [type](const EntryRow& row) {
    const std::optional<std::int64_t> textType = intCell(row.table().getField("_TextType"));
    // An item without a readable integer "_TextType" never passes.
    return textType && *textType - 1 == type;
  });
}

std::string ItemTypeFilter::showName() const {
  return Local::tr("loc_qyrn_filter_item_type", {.def = "道具种类"});
}

// --- ItemMixFilter --------------------------------------------------------------------------------

ListRows ItemMixFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no mode chosen");
  const std::int64_t mode = values[0];
  // A mode other than 0 or 1 returns an empty list instead of refusing.
  if (mode != 0 && mode != 1) return {};
  return keepRows(rows, [mode](const EntryRow& row) {
    const DataTDRow& item = row.table();
    const std::vector<DataTDRow*>* recipes = item.related("itemrecipe");
    if (mode == 1) return recipes == nullptr || recipes->empty();
    if (recipes == nullptr) return false;
    const std::int64_t id = rowIntId(item);
    // Mode 0 needs a related recipe whose "item_id" is this item's own id. A recipe that relates
    // to the item under another product id does not count.
    for (const DataTDRow* recipe : *recipes) {
      if (intCell(recipe->getField("item_id")) == id) return true;
    }
    return false;
  });
}

std::string ItemMixFilter::showName() const {
  return Local::tr("loc_qyrn_filter_item_mix", {.def = "调和道具"});
}
