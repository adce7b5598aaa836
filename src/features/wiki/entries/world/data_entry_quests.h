// Quests ("quests"): the icon of the quest type, and the quest's level (a star and the number,
// orange from level 4, blue below) before its name.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryQuests : public TableDataEntry {
 public:
  DataEntryQuests();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  NameBuilder buildNameSuffix(const EntryRow& row) const override;
};
