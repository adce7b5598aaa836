// Monsters ("monsters"): the monster's portrait; the name stands beside a gap and an empty box.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryMonsters : public TableDataEntry {
 public:
  DataEntryMonsters();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  NameBuilder buildNameSuffix(const EntryRow& row) const override;
};
