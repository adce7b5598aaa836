/*
 * Builds items. The icon comes whole from ItemRow::icon, the rarity picks the badge, and two
 * attributes follow in order: the mix attribute, then the description.
 */
#include "features/wiki/entries/world/data_entry_items.h"

#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/views/attr_description.h"
#include "features/wiki/views/attr_item_mix.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryItems::DataEntryItems() : TableDataEntry("itemdata", "loc_qyrn_items", "物品") {}

QString DataEntryItems::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getItemName(entryId(row), second));
}

AssetImageRef DataEntryItems::iconRef(const EntryRow& row) const {
  return ItemRow::icon(row.table());
}

QWidget* DataEntryItems::buildIconSuffix(const EntryRow& row) const {
  return EntryMarks::rarityBadge(ItemRow::rarity(row.table()));
}

DataAttributes DataEntryItems::attributes(const EntryRow&) const {
  DataAttributes list;
  list.push_back(std::make_unique<AttrItemMix>());
  // The lambda hands AttrDescription the item-text lookup by id, so the attribute itself chooses
  // which id to fetch.
  list.push_back(std::make_unique<AttrDescription>([](std::int64_t id) { return Local::getItemInfo(id); }));
  return list;
}
