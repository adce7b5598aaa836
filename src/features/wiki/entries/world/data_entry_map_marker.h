// Map markers ("map_markers"): no list or page of their own; they serve lookups by key, such as
// wiki links. A marker is named after its group ("loot_type_id"), shows its own icon in its game
// colour, and links to its map with the marker selected:
// "app://enddrawer/detail/maps?id=" + map id + "&markerId=" + marker id.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryMapMarker : public TableDataEntry {
 public:
  DataEntryMapMarker();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  QString url(const EntryRow& row) const override;
};
