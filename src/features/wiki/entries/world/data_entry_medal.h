// Medals ("medaldata"): the medal's picture ("_MedalId" − 1) centred in its place, and its
// description.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryMedal : public TableDataEntry {
 public:
  DataEntryMedal();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;

 protected:
  QWidget* buildIcon(const EntryRow& row) const override;
};
