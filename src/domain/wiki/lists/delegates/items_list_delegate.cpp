/*
 * Configures the wiki item list: rows sort by item type then id and are grouped by that same type,
 * with header text from Local::getItemType. organize and countGroups share groupKey, so the
 * counted runs line up with the sort.
 */
#include "domain/wiki/lists/delegates/items_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/item_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string ItemsListDelegate::title() const {
  return Local::tr("loc_qyrn_items_list", {.def = "道具一览"});
}

void ItemsListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("itemdata"), std::make_shared<ItemTypeFilter>(),
             std::make_shared<ItemMixFilter>(), RarityFilter::item()};
}

std::string ItemsListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  return Local::getSearchableName(id, &Local::getItemName) + std::to_string(id);
}

std::int64_t ItemsListDelegate::groupKey(const EntryRow& row) {
  // Shifted down by one: a "_TextType" of 1 becomes key 0, and groupTitle receives this shifted
  // key.
  return orderInt(row, "_TextType") - 1;
}

void ItemsListDelegate::organize(ListRows& rows) const {
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(groupKey(r), r.id()); });
}

std::optional<ListGroups> ItemsListDelegate::countGroups(const ListRows& rows) const {
  return countGroupRuns(rows, &groupKey);
}

std::optional<std::string> ItemsListDelegate::groupTitle(std::int64_t key) const {
  return Local::getItemType(key);
}
