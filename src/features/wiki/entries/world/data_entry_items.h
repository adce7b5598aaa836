// Items ("itemdata"): the item's icon in its colour, the rarity badge, then its crafting recipe
// and its description (rich text, wiki links active).
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryItems : public TableDataEntry {
 public:
  DataEntryItems();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;
};
