// Armour series ("armorseriesdata"): the set icon and the rarity badge; the name stands beside a
// gap and an empty marker box.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryArmorSeries : public TableDataEntry {
 public:
  DataEntryArmorSeries();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  NameBuilder buildNameSuffix(const EntryRow& row) const override;
};
