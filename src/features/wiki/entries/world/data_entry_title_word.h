// Title words ("title_worddata"): one title icon centred in its place, and the word's description.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryTitleWord : public TableDataEntry {
 public:
  DataEntryTitleWord();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;

 protected:
  QWidget* buildIcon(const EntryRow& row) const override;
};
