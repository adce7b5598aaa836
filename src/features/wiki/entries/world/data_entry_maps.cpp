/*
 * Describes area-map rows: the name is looked up by the row's entry id, and iconRef ignores the
 * row, so every map gets the same icon.
 */
#include "features/wiki/entries/world/data_entry_maps.h"

#include "domain/gamedata/local.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryMaps::DataEntryMaps() : TableDataEntry("maps", "loc_qyrn_maps", "地图") {}

QString DataEntryMaps::entryName(const EntryRow& row, bool) const {
  return wiki_detail::qs(Local::getMapName(entryId(row)));
}

AssetImageRef DataEntryMaps::iconRef(const EntryRow&) const {
  return EntryValues::mapIcon();
}
