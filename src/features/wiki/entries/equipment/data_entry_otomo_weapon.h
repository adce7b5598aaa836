// The companion's weapons ("otomoweapondata"): the icon of the attack kind in the rarity colour.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryOtomoWeapon : public TableDataEntry {
 public:
  DataEntryOtomoWeapon();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
};
