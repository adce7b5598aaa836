// Area maps ("maps"): one map icon for every row; the name is the stage's name.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryMaps : public TableDataEntry {
 public:
  DataEntryMaps();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
};
