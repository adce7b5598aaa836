// Decorations ("accessorydata"): the jewel icon of the slot size in the decoration's colour, the
// rarity badge, and up to two skills.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryDecor : public TableDataEntry {
 public:
  DataEntryDecor();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;
};
