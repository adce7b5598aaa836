// Skills ("skillcommondata"): the skill's own icon and name, nothing under it.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntrySkill : public TableDataEntry {
 public:
  DataEntrySkill();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
};
