/*
 * Wiki entry for the item table. Names, icons and a rarity badge after the icon come from each row
 * by its id and table data. Every item's detail shows the item mix attribute, followed by the
 * localised item description.
 */
#include "wiki/entries/world/data_entry_items.h"

#include "app/kit/wiki/wiki_layout.h"
#include "gamedata/item_row.h"
#include "gamedata/local.h"
#include "wiki/views/attr_description.h"
#include "wiki/views/attr_item_mix.h"
#include "wiki/views/entry_marks.h"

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
  // A fresh list is built on each call, holding the same two attributes in this order for every
  // row.
  list.push_back(std::make_unique<AttrItemMix>());
  list.push_back(std::make_unique<AttrDescription>([](std::int64_t id) { return Local::getItemInfo(id); }));
  return list;
}
