// The game's fixed talismans ("amuletdata"): the talisman icon and badge in the rarity colour,
// and up to three skills.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryAmulet : public TableDataEntry {
 public:
  DataEntryAmulet();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;
};
