// The companion's armour ("otomoarmordata"): the icon of the armour category in the rarity colour.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryOtomoArmor : public TableDataEntry {
 public:
  DataEntryOtomoArmor();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
};
