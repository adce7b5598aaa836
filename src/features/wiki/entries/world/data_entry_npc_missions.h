// NPC missions ("activities"): item icon 182 for a side mission, 181 for a main one; a main
// mission's chapter ("3-2", "3-*") stands as a tag before its name.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryNpcMissions : public TableDataEntry {
 public:
  DataEntryNpcMissions();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  NameBuilder buildNameSuffix(const EntryRow& row) const override;

  // "_IsSideMission" is 1.
  static bool isSideMission(const DataTDRow& row);
};
