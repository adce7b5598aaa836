// Hunting-horn melody effects ("hornskills"). Every row shows the same icon: three notes (green,
// blue, red on top) in a 48 × 48 square scaled to its place; wiki links show the red note.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryHornSkills : public TableDataEntry {
 public:
  DataEntryHornSkills();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;

 protected:
  QWidget* buildIcon(const EntryRow& row) const override;
};
